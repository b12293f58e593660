/*
 * Reads the section's state into a Situacao, picks two system messages and a name from it,
 * measures the captions and then lays out the window in twips. The layout is a chain: later steps
 * read back positions that earlier ones wrote, so their order is part of the result. ModMensagem
 * is input and output: its variant flags steer the choice, and the preselected option writes its
 * answer there. EscolheMensagensOpcoes uses the same table but touches no window.
 */
#include "core/CaixaOpcoesSecao.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "core/frmMensagem.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace pel {

namespace {

bool tipoTeste(const QString& tipo)
{
    return tipo == u"PT" || tipo == u"PL" || tipo == u"PS" || tipo == u"PM";
}

// The recordset stands on a row whose fields can be read.
bool naLinha(const db::Recordset* rs)
{
    return rs && !rs->NoMatch() && !rs->Eof() && !rs->Bof();
}

// Gives an empty QVariant when there is no readable row or the read raises an Error, so callers
// get an empty text or 0 and need no check of their own.
QVariant campo(const db::Recordset* rs, const QString& nome)
{
    if (!naLinha(rs))
        return {};
    try {
        return rs->value(nome);
    } catch (const Error&) {
        return {};
    }
}

// What the inputs say about the section, read once.
struct Situacao {
    QString N;  // the menu's section name in upper case
    QString K;  // the menu's section kind
    QString T;  // the lesson's section kind
    QString L;  // the book language
    bool semAluno = true;     // the student has no row for the section
    bool semTeste = true;     // the book has no practice-test row
    QVariant plural;          // MenuPT.Plural: true, false or empty
    bool fechado = false;     // the student's row is closed
    bool tempoEsgotado = false;
};

Situacao leSituacao(App& app)
{
    Situacao s;
    s.N = app.menu.NomeSecaoAtual.toUpper();
    s.K = app.menu.TipoSecaoAtual;
    s.T = campo(app.bd.rsSecoes.get(), QStringLiteral("TipoSecao")).toString();
    s.L = app.geral.strIdiomaLivro;
    const db::Recordset* aluno = app.bd.rsSecoesAluno.get();
    s.semAluno = !aluno || aluno->NoMatch();
    const db::Recordset* menuPT = app.menu.rsMenuPT.get();
    s.semTeste = !menuPT || menuPT->NoMatch();
    s.plural = campo(menuPT, QStringLiteral("Plural"));
    s.fechado = campo(aluno, QStringLiteral("Fechado")).toInt() != 0;
    // Times are "hh:mm:ss" texts; one that is empty or unreadable counts as not used up.
    const auto gasto = timeValue(campo(aluno, QStringLiteral("TempoGasto")).toString());
    const auto limite = timeValue(campo(app.bd.rsSecoes.get(), QStringLiteral("MaxTempoPT")).toString());
    // Reaching the limit is enough: 00:45:00 spent of 00:45:00 counts as used up.
    s.tempoEsgotado = gasto && limite && *gasto >= *limite;
    return s;
}

bool pluralVerdadeiro(const Situacao& s)
{
    return !s.plural.isNull() && s.plural.toInt() != 0;
}

// The first branch that fits wins: the test variant, then a new "IP" section, then the continue
// variant. In the test variant with a practice-test row and time left, a false Plural gives 229
// and an empty one 230, both with 231 as the second message.
MensagensOpcoesSecao escolhe(const ModMensagem& m, const Situacao& s)
{
    const bool plural = pluralVerdadeiro(s);
    if (m.blnVarianteTeste) {
        if (s.semTeste)
            return {s.tempoEsgotado ? 182 : 183, 180};
        if (!s.plural.isNull() && !plural)
            return {s.tempoEsgotado ? 227 : 229, 231};
        return {s.tempoEsgotado ? 228 : 230, plural ? 232 : 231};
    }
    if (s.semAluno && s.T == u"IP")
        return {184, 185};
    if (m.blnVarianteContinuar) {
        int m1 = s.fechado ? 179 : 181;
        // With a practice-test row, PL and PM get their own first message, while PT and PS keep
        // 179 or 181. A closed PL section with a true Plural goes from 179 to 220, and its second
        // message is 221.
        if ((s.T == u"PL" || s.T == u"PM") && !s.semTeste) {
            if (m1 == 179)
                m1 = plural ? 220 : 218;
            else
                m1 = plural ? 226 : 225;
        }
        // Erasing is offered the same way whether or not the student's row was found.
        const int m2 = !tipoTeste(s.T) || s.semTeste ? 180 : (plural ? 221 : 219);
        return {m1, m2};
    }
    return {s.fechado ? 179 : 180, 180};
}

enum Classe { ClasseA, ClasseB, ClasseC };

// The order settles names that fit twice: "PRELIMINARY PRACTICE" is ClasseA. WRITTEN or SECTION
// bars ClasseA even for kind PT, so a "FINAL SECTION" of that kind falls to ClasseC.
Classe classeDe(const Situacao& s)
{
    const QString& N = s.N;
    if (!N.contains(u"WRITTEN") && !N.contains(u"SECTION")
        && (N.contains(u"FINAL") || N.contains(u"PRUEBA") || N.contains(u"PRACTICE") || s.K == u"PT"
            || s.K == u"PS"))
        return ClasseA;
    if (N.contains(u"PRELIMINARY") || s.K == u"PL" || s.K == u"PM")
        return ClasseB;
    return ClasseC;
}

// The name put into the options.
QString nomeDaSecao(App& app, Classe classe)
{
    const QString& nomeMenu = app.menu.NomeSecaoAtual;
    QString nome;
    switch (classe) {
    case ClasseA:
        nome = TiraNumeros(nomeMenu);
        break;
    case ClasseB:
        nome = TiraQuebrasLinha(TiraNumeros(nomeMenu), -1);
        break;
    case ClasseC:
        if (app.geral.strObra == u"CH")
            nome = TiraNumeros(TextoMensagem(app, 80, CatalogoLivro));
        else if (app.geral.strObra == u"RP")
            nome = TiraNumeros(TextoMensagem(app, 56, CatalogoLivro));
        else
            nome = TiraQuebrasLinha(TiraNumeros(TextoMensagem(app, 59, CatalogoLivro)), -1);
        break;
    }
    if (app.geral.strIdioma != app.geral.strIdiomaLivro)
        nome = QChar(34) + nome + QChar(34);
    return nome;
}

struct Excesso {
    int dx = 0;
    int off = 0; // the language offset of the shifts
};

// Takes dx from the label width LW, apart from one fixed case of 4070; a language other than ING
// and ESP gives zero for both numbers. In English, LW 5000 and a ClasseA name with FINAL give dx
// 3000 and off 2400.
Excesso excessoDe(const Situacao& s, Classe classe, const QString& obra, int LW)
{
    const QString& N = s.N;
    if (s.L == u"ING") {
        switch (classe) {
        case ClasseA:
            return {LW - (N.contains(u"FINAL") ? 2000 : 2100), 2400};
        case ClasseB:
            // REFRESHER SECTION is tested before REFRESH, which it contains; the other way round
            // its 2900 would never be reached.
            if (N.contains(u"REFRESH") || N.contains(u"FINAL") || N.contains(u"READING"))
                return {LW - 1400,
                        N.contains(u"REFRESHER SECTION") ? 2900 : (N.contains(u"REFRESH") ? 2440 : 3100)};
            return {LW - 1810, 2720};
        case ClasseC:
            if (obra != u"CH" && obra != u"RP")
                return {4070, 400};
            return {LW - 2000, 100};
        }
    } else if (s.L == u"ESP") {
        switch (classe) {
        case ClasseA:
            return {LW - 800, 2570};
        case ClasseB:
            return {LW - 1000, 2510};
        case ClasseC:
            return {LW - 1000, 1960};
        }
    }
    return {};
}

int bottomOf(const QWidget* w)
{
    // QRect::bottom() would give one twip less, so the edge is added up from y and height.
    const QRect r = twipsOf(w);
    return r.y() + r.height();
}

void moveBy(QWidget* w, int dx, int dy)
{
    QRect r = twipsOf(w);
    r.translate(dx, dy);
    setTwips(w, r);
}

// A caption as the option button shows it: a CR breaks the line, "&" is no shortcut.
QString textoOpcao(const QString& caption)
{
    QString t = caption;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return t.replace(u'&', QStringLiteral("&&"));
}

// Sets the option's caption and its width (the caption's, measured on lblOption, and the
// room of the round mark); returns the caption's measured width. An option keeps at least
// its own height, and grows when its caption has several lines.
int poeOpcao(frmMensagem& box, QRadioButton* opcao, const QString& caption)
{
    QString linhas = caption;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The label measures the caption before "&" is doubled, since the button shows a doubled sign
    // as one. A text of 2600 by 480 makes an option of 3100 by 570; a height of 240 is raised to
    // 375.
    box.lblOption->setText(linhas);
    frmMensagem::autoSize(box.lblOption);
    const QRect medida = twipsOf(box.lblOption);
    opcao->setText(textoOpcao(caption));
    QRect r = twipsOf(opcao);
    r.setWidth(medida.width() + 500);
    r.setHeight(std::max(375, medida.height() + 90));
    setTwips(opcao, r);
    return medida.width();
}

void seleciona(ModMensagem& m, QRadioButton* opcao, bool verCorrigidas)
{
    // setChecked emits no clicked signal, so the answer flags are written by hand here.
    opcao->setChecked(true);
    // Selecting an option counts as its click.
    m.blnOpcaoVerCorrigidas = verCorrigidas;
    m.blnRefazErroMsg = false;
}

void desabilitaJanela(App& app)
{
    const QString ativo = app.geral.strFormAtivo.toUpper();
    QString nome;
    if (ativo == u"FRMMENU")
        nome = QStringLiteral("frmMenu");
    else if (ativo == u"FRMCAIXA")
        nome = QStringLiteral("frmCaixa");
    else if (ativo == u"FRMSSB")
        nome = QStringLiteral("frmSSB");
    else if (ativo == u"FRMEXERCICIOS")
        nome = QStringLiteral("frmExercicios");
    // Another window was disabled by MostraMensagem already, and only these four are
    // enabled again when the box closes.
    if (!nome.isEmpty())
        if (QWidget* w = app.forms.find(nome))
            w->setEnabled(false);
}

} // namespace

MensagensOpcoesSecao EscolheMensagensOpcoes(App& app)
{
    return escolhe(app.mensagem, leSituacao(app));
}

void MontaCaixaOpcoesSecao(App& app, frmMensagem& box)
{
    ModMensagem& m = app.mensagem;
    const Situacao s = leSituacao(app);
    const Classe classe = classeDe(s);
    const QString nome = nomeDaSecao(app, classe);
    Excesso e = excessoDe(s, classe, app.geral.strObra, twipsOf(box.Mensagem).width());

    // The label shows the question; the text box stays empty.
    box.MensagemRtf->setText(QString());
    // Plain text keeps QLabel from guessing at rich text, so tags in a caption are measured as the
    // characters they are.
    box.lblOption->setTextFormat(Qt::PlainText);

    const MensagensOpcoesSecao numeros = escolhe(m, s);
    // Message 230 gets a line break after the name, which poeOpcao measures as a further line.
    const QString nomeOpcao1 = numeros.opcao1 == 230 ? nome + QChar(13) : nome;
    const QString texto1 = replaceText(TextoMensagem(app, numeros.opcao1, CatalogoSistema), "@", nomeOpcao1);
    const QString texto2 = replaceText(TextoMensagem(app, numeros.opcao2, CatalogoSistema), "@", nome);
    const bool comOpcao3 = m.blnTemErros && !tipoTeste(s.T);

    const int largura1 = poeOpcao(box, box.Option1, texto1);
    poeOpcao(box, box.Option2, texto2);
    const int wmax = texto2.size() > texto1.size() ? twipsOf(box.Option2).width() : largura1;
    if (comOpcao3)
        poeOpcao(box, box.Option3, replaceText(TextoMensagem(app, 156, CatalogoSistema), "@", nome));

    setTwipsTop(box.Option1, bottomOf(box.Mensagem) + 300);
    setTwipsTop(box.Option2, bottomOf(box.Option1));
    seleciona(m, box.Option1, true);
    const bool trocadas = s.semAluno && s.T == u"IP";
    if (trocadas) {
        // A new branching section offers doing it first: option 2 takes option 1's place,
        // option 1 comes right below it.
        const QRect r1 = twipsOf(box.Option1);
        // Both places are read before either option moves. With tops 1000 and 1375 and heights 375
        // and 570, option 2 goes to 1000 and option 1 to 1570.
        const QRect r2 = twipsOf(box.Option2);
        setTwips(box.Option2, QRect(r1.x(), r1.y(), r2.width(), r2.height()));
        setTwips(box.Option1, QRect(r2.x(), r1.y() + r2.height(), r1.width(), r1.height()));
        seleciona(m, box.Option2, false);
    }
    if (comOpcao3) {
        // After the exchange option 1 is the lower one, so the third goes below whichever ends
        // last.
        const int abaixo = std::max(bottomOf(box.Option1), bottomOf(box.Option2));
        setTwips(box.Option3, QRect(twipsOf(box.Option2).x(), abaixo,
                                    twipsOf(&box).width() - twipsOf(box.Option2).x(), twipsOf(box.Option3).height()));
    }

    // Growth.
    if (tipoTeste(s.K)) {
        e.dx = 6120;
    } else if (trocadas || m.blnVarianteContinuar) {
        e.dx = 3000;
        for (QRadioButton* o : {box.Option1, box.Option2, box.Option3})
            setTwipsLeft(o, 1150);
    } else if (e.dx > 6170) {
        // The capped growth goes with parts that start left of the window: from -3000, the half
        // growth of 3085 added below brings them to 85, before the class shifts.
        e.dx = 6170;
        for (QWidget* w : {static_cast<QWidget*>(box.Mensagem), static_cast<QWidget*>(box.Option1),
                           static_cast<QWidget*>(box.Option2)}) {
            setTwipsWidth(w, 9000);
            setTwipsLeft(w, -3000);
        }
    }
    const int dxh = int(roundHalfEven(e.dx / 2.0));
    // Taken before the buttons move; read afterwards it would already hold dy, and the window
    // height would count it twice.
    const int base = bottomOf(box.Button1) + 50;
    // A question 900 high over two options of 375 gives 1250, and a third option of 375 makes it
    // 1625; the cap below holds it at 4260.
    int dy = twipsOf(box.Mensagem).height() + twipsOf(box.Option1).height() + twipsOf(box.Option2).height() - 400;
    if (comOpcao3)
        dy += twipsOf(box.Option3).height();
    dy = std::min(dy, 4260);
    for (PictureButton* b : box.buttons())
        moveBy(b, dxh, dy);
    setTwipsLeft(box.Fundo, twipsOf(box.Fundo).x() + e.dx);
    setTwipsTop(box.FxBotton, twipsOf(box.FxBotton).y() + dy);
    // Must come before the options move: Option2's left still lacks dxh here, and after the loop
    // the question would be shifted twice.
    setTwipsLeft(box.Mensagem, twipsOf(box.Option2).x() + dxh);
    for (QRadioButton* o : {box.Option1, box.Option2, box.Option3})
        setTwipsLeft(o, twipsOf(o).x() + dxh);
    QRect janela = twipsOf(&box);
    janela.setSize(QSize(e.dx + 2480, base + dy));
    setTwips(&box, janela);

    if (m.blnMensagemModal == 1)
        desabilitaJanela(app);
    CentralizaForm(&box, 0);
    if (app.geral.strFormAtivo == u"FrmExercicios")
        PosicionaMensagemExercicio(app, box);
    // The buttons, FxBotton and the window height all gain the same 500, so the gap under the
    // buttons stays. The centring above has seen the window without it.
    for (PictureButton* b : box.buttons())
        moveBy(b, 0, 500);
    moveBy(box.FxBotton, 0, 500);
    setTwipsHeight(&box, twipsOf(&box).height() + 500);

    // Shifts by class and language, which decide the width below.
    int opcao2 = twipsOf(box.Option2).x();
    int mensagem = twipsOf(box.Mensagem).x();
    const int off = e.off;
    const QString& N = s.N;
    const bool esp = s.L == u"ESP";
    switch (classe) {
    case ClasseA:
        if (esp) {
            const bool prueba = N.contains(u"PRUEBA");
            opcao2 -= off + 300 + (prueba ? 0 : 240);
            mensagem -= off - 290 + (prueba ? 0 : 190);
        } else if (N.contains(u"FINAL")) {
            opcao2 -= off + 45;
            mensagem -= off - 15;
        } else {
            opcao2 -= off + 30;
            mensagem -= off - 20;
        }
        break;
    case ClasseB:
        if (esp) {
            opcao2 -= off + 540;
            mensagem -= off - 100;
        } else if (N.contains(u"REFRESH") || N.contains(u"READING")) {
            opcao2 -= off;
            mensagem -= off - 350;
        } else {
            // A name with FINAL but neither REFRESH nor READING comes here too, with its English
            // offset of 3100: 3140 for the options and 2920 for the question.
            opcao2 -= off + 40;
            mensagem -= off - 180;
        }
        break;
    case ClasseC:
        // N went through toUpper, which also turns the accented letter into its capital. Without
        // this word the options drop their earlier place and stand 310 twips left of the question.
        if (esp && !N.contains(QString::fromUtf8("SECCIÓN"))) {
            mensagem -= off;
            opcao2 = mensagem - 310;
        } else if (esp) {
            opcao2 -= off + 350;
            mensagem -= off - 200;
        } else {
            // In English the options move by 1600 for CH and RP and by 1900 for other works; the
            // question moves by 1950, 1800 and 2100.
            opcao2 -= off + 1500;
            mensagem -= off + (app.geral.strObra == u"CH" ? 1850 : 1700);
        }
        break;
    }
    setTwipsLeft(box.Mensagem, mensagem);
    for (QRadioButton* o : {box.Option1, box.Option2, box.Option3})
        setTwipsLeft(o, opcao2);

    // Follows the shifts because option 1's final left edge enters the width: wmax 9000 and a left
    // of 600 give 10100.
    if (wmax > twipsOf(&box).width())
        setTwipsWidth(&box, wmax + twipsOf(box.Option1).x() + 500);
    box.Mensagem->show();
    box.Option1->show();
    box.Option2->show();
    if (comOpcao3) {
        // The right edge of the window is final only now, so the width given to option 3 earlier
        // is replaced.
        setTwipsWidth(box.Option3, twipsOf(&box).width() - twipsOf(box.Option3).x());
        box.Option3->show();
    }
    // Ends the request, so that the next message gets an ordinary box unless the flag is set
    // again.
    m.blnCaixaOpcoesSecao = false;
}

} // namespace pel
