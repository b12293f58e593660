#include "menu/ModAtividade.h"

#include "base/Text.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"
#include "base/Numbers.h"
#include "base/Wait.h"
#include "core/MostraMensagem.h"
#include "media/MenuMidias.h"
#include "media/frmSecoesAudio.h"
#include "widgets/FxControls.h"
#include "menu/frmMenu.h"

#include <QPointer>

namespace pel {

// ---- Resume ---------------------------------------------------------------------------------

namespace {

QString palavraLivro(App& app, int numero) { return TextoMensagem(app, numero, CatalogoLivro); }

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool eh(const QString& texto, std::initializer_list<const char*> valores)
{
    for (const char* v : valores)
        if (texto == QLatin1String(v))
            return true;
    return false;
}

// The first item of a menu column whose caption, without line breaks and trimmed, is the
// target; 0 when none (or the target is empty).
int itemIgual(const frmMenu& menu, int coluna, const QString& alvo)
{
    const QString procurado = trimBlanks(alvo);
    if (procurado.isEmpty())
        return 0;
    for (int i = 1;; ++i) {
        const FxLabel* item = menu.itemColuna(coluna, i);
        if (!item)
            return 0;
        const QString legenda = trimBlanks(frmMenu::TiraEnter(item->Caption()));
        if (!legenda.isEmpty() && legenda == procurado)
            return i;
    }
}

// Positions the columns of one menu window; every step re-checks that the window still exists,
// since the clicks yield while the movie opens the columns.
class Posicionador {
public:
    Posicionador(App& app, frmMenu* menu) : app_(app), menu_(menu) {}

    bool vivo() const { return bool(menu_); }

    // Runs the column's click on the matching item; false when none matched.
    bool abre(int coluna, const QString& alvo)
    {
        if (!menu_)
            return false;
        const int i = itemIgual(*menu_, coluna, alvo);
        if (i == 0)
            return false;
        if (coluna == 1)
            menu_->FXColuna01_Click(i);
        else if (coluna == 2)
            menu_->FXColuna02_Click(i);
        else
            menu_->FXColuna03_Click(i);
        return bool(menu_);
    }

    // Stores the matching item's position and draws it bold; its caption, empty when none matched.
    QString marca(int coluna, const QString& alvo, bool doisDigitosNaPosicao)
    {
        if (!menu_)
            return {};
        const int i = itemIgual(*menu_, coluna, alvo);
        if (i == 0)
            return {};
        const QString posicao = doisDigitosNaPosicao ? doisDigitos(i) : QString::number(i);
        ModMenu& m = app_.menu;
        (coluna == 1 ? m.strPosicao01Clicada : coluna == 2 ? m.strPosicao02Clicada : m.strPosicao03Clicada) = posicao;
        menu_->FormataItem(coluna, i, true);
        return menu_->itemColuna(coluna, i)->Caption();
    }

private:
    App& app_;
    QPointer<frmMenu> menu_;
};

// The menu window once its columns are built (they are built while the question waits).
frmMenu* menuMontado(App& app)
{
    QPointer<frmMenu> menu(app.forms.find<frmMenu>());
    if (menu && !menu->ColunasMontadas())
        waitUntil([menu] { return !menu || menu->ColunasMontadas(); }, 20000);
    return menu;
}

void posicionaLicao(db::Recordset& licoes, qint16 licao)
{
    licoes.setIndex(QStringLiteral("PrimaryKey"));
    licoes.Seek(QStringLiteral("="), {licao});
}

void posicionaSecao(App& app, qint16 licao, qint16 secao)
{
    db::Recordset& secoes = *app.bd.rsSecoes;
    secoes.setIndex(QStringLiteral("Index1"));
    secoes.Seek(QStringLiteral("="), {licao, secao});
}

// Opens the logged audio section at its first frame; the menu shows again when it cannot.
void abreSecaoAudio(App& app, const QString& tipo)
{
    ModMenu& m = app.menu;
    m.strTipoSecaoAudio = tipo;
    m.strSecaoAudioMenu = tipo;
    if (frmSecoesAudio* janela = AbreTelaSecaoAudio(app, m.strTipoSecaoAudio)) {
        janela->intCodQuadroAtual = 1;
        return;
    }
    app.abertura.blnRetomandoAtividade = false;
    if (QWidget* menu = janelaMenu(app)) {
        menu->setEnabled(true);
        menu->show();
    }
}

} // namespace

void RetomaAtividade(App& app)
{
    ModMensagem& msg = app.mensagem;
    AberturaSecao& ab = app.abertura;
    ModMenu& m = app.menu;
    msg.intRespostaMsg = 0;
    ab.blnRetomandoAtividade = false;
    ab.blnRetomarExercicio = false;
    // The supervisor browses the student's progress and opens no section: there is nothing to
    // resume for him, and the offer would write to the student's file (RefazErro).
    if (app.geral.blnModoSupervisor)
        return;

    app.atividade.rsAtividade = app.bd.dbAluno->OpenTable(QString::fromLatin1(kActivityTable));
    if (app.atividade.rsAtividade->Eof())
        return;
    const std::optional<AtividadeRegistrada> lida = LeAtividade(app);
    if (!lida)
        return;
    const AtividadeRegistrada& a = *lida;
    const QString& tipo = a.tipo;
    const bool exercicio = tipo == QLatin1String("EX");
    const bool audio = eh(tipo, {"ST", "CL", "PR", "LC"});
    const bool video = eh(tipo, {"VD", "VT", "VL"});

    if (exercicio) {
        app.bd.dbAluno->Execute(
            QStringLiteral("UPDATE Secoes SET RefazErro = 0 WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"),
            {a.licao, a.ocorrencia, a.tipoSecao});
    } else if (eh(tipo, {"CL", "PR", "LC"})) {
        m.MaisDeUmaSit = a.quantidade > 1;
    } else if (video) {
        m.intPrimeiroVideo = 1;
        m.intUltimoVideo = a.quantidade;
        m.MaisDeUmVideo = a.quantidade > 1;
    }

    const QString pergunta =
        TextoMensagem(app, 126, CatalogoSistema).replace(QLatin1Char('@'), ValorLiteral(ItensAtividade(app, a)));
    if (QWidget* abertura = app.forms.find(QStringLiteral("frmAbertura")))
        abertura->setEnabled(false);
    MostraMensagem(app, pergunta, 4, 10, CatalogoSistema, 1);
    if (msg.intRespostaMsg != 1)
        return;

    frmMenu* menu = menuMontado(app);
    db::Recordset& licoes = *app.bd.rsLicoes;
    if (exercicio) {
        m.intLicaoMenu = a.licao;
        ab.blnRetomarExercicio = true;
        m.CodLicaoAtual = a.licao;
        m.CodSecaoAtual = a.ocorrencia;
        m.TipoSecaoAtual = ab.strTipoSecaoMenu = a.tipoSecao;
        m.intSecaoMenu = a.ocorrencia;
        ab.intQuestaoRetomada = a.questao;
        // The player takes its lesson, section and kind from the menu's as AbreTela loads it.
        if (eh(a.tipoSecao, {"PL", "PM"}))
            m.SecaoAtualePL = true;
        posicionaLicao(licoes, a.licao);
        posicionaSecao(app, a.licao, a.ocorrencia);
        if (menu)
            PosicionaMenu(app, QStringLiteral("EX"), QString());
        posicionaSecao(app, a.licao, a.ocorrencia);
        app.bd.intTelaAtual = a.tela;
        ab.blnRetomandoAtividade = true;
        // A branching ("IP") section: the player rebuilds the questions visited along the
        // student's path (PercorreCaminhos) as it loads the logged screen with
        // blnRetomandoAtividade set.
        return;
    }
    if (audio) {
        if (tipo == QLatin1String("ST")) {
            ab.blnRetomandoAtividade = true;
            m.intLicaoSecaoAudio = m.intLicaoMenu = a.licao;
            m.CodLicaoAtual = a.licao;
            m.MaisDeUmaSit = a.quantidade > 1;
            posicionaLicao(licoes, a.licao);
            m.strTipoSecaoAudio = tipo;
            m.intCodSecaoAudio = a.ocorrencia;
            m.strSecaoAudioMenu = tipo;
            if (menu)
                PosicionaMenu(app, tipo, QString());
        } else {
            m.strTipoSecaoAudio = tipo;
            m.intCodSecaoAudio = a.ocorrencia;
            m.strSecaoAudioMenu = tipo;
            m.intLicaoSecaoAudio = m.intLicaoMenu = a.licao;
            if (menu)
                PosicionaMenu(app, tipo, tipo == QLatin1String("LC") ? a.nomeSecao : QString());
            ab.blnRetomandoAtividade = true;
            m.CodLicaoAtual = a.licao;
            posicionaLicao(licoes, a.licao);
        }
        abreSecaoAudio(app, tipo);
        return;
    }
    if (video) {
        if (tipo != QLatin1String("VT"))
            m.intLicaoSecaoAudio = m.intLicaoMenu = a.licao;
        m.MaisDeUmaSit = a.quantidade > 1;
        m.intOcorrenciaVideo = a.ocorrencia;
        app.forms.unload(QStringLiteral("frmCaixa"));
        app.forms.unload(QStringLiteral("frmAbertura"));
        const QPointer<frmMenu> janela(menu);
        if (janela)
            PosicionaMenu(app, tipo, QString());
        if (!janela)
            return;
        janela->show();
        janela->CarregaVideo(tipo);
    }
}

void PosicionaMenu(App& app, const QString& tipo, const QString& nomeSecao)
{
    Posicionador p(app, app.forms.find<frmMenu>());
    if (!p.vivo())
        return;
    // Back from an exercise screen the menu comes up before its columns move: the student sees
    // the column movie play instead of a player that no longer answers while it plays unseen.
    if (frmMenu* menu = app.forms.find<frmMenu>(); !menu->isVisible() && app.forms.find(QStringLiteral("frmExercicios"))) {
        menu->HabilitaJanelasMenu(true);
        menu->show();
        menu->raise();
        menu->activateWindow();
    }
    ModMenu& m = app.menu;
    const QString licao = trimBlanks(palavraLivro(app, 56) + QLatin1Char(' ') + QString::number(m.intLicaoMenu));
    // Several of the kind, as the resume read them from the log: opening the lesson in column 1
    // counts the lesson's situations into the same flag.
    const bool varias = m.MaisDeUmaSit;

    if (tipo == QLatin1String("EX")) {
        const QString tipoSecao = m.TipoSecaoAtual;
        if (eh(tipoSecao, {"OT", "IP", "FI"})) {
            const bool fi = tipoSecao == QLatin1String("FI");
            p.abre(1, licao);
            p.abre(2, fi ? palavraLivro(app, 133) : palavraLivro(app, 66) + QLatin1Char('s'));
            const QString alvo =
                fi ? palavraLivro(app, 143) : palavraLivro(app, 59) + QLatin1Char(' ') + QString::number(m.intSecaoMenu);
            const QString legenda = p.marca(3, alvo, true);
            if (!legenda.isEmpty())
                m.NomeSecaoAtual = legenda;
            return;
        }
        if (!eh(tipoSecao, {"PL", "PM", "WP"}))
            return;
        const db::Recordset* secoes = app.bd.rsSecoes.get();
        const bool naSecao = secoes && !secoes->Eof() && !secoes->Bof() && !secoes->NoMatch();
        const QString nome = naSecao ? trimBlanks(secoes->text(QStringLiteral("NomeSecao"))) : QString();
        bool temMenuPT = false;
        if (tipoSecao != QLatin1String("WP") && m.rsMenuPT) {
            m.rsMenuPT->setIndex(QStringLiteral("PrimaryKey"));
            m.rsMenuPT->Seek(QStringLiteral("="), {app.geral.strObra, val(app.geral.strLivro)});
            temMenuPT = !m.rsMenuPT->NoMatch();
        }
        if (temMenuPT) {
            const QString parte2 = m.rsMenuPT->text(QStringLiteral("DescPartII"));
            const qint16 codLicao = naSecao ? qint16(secoes->intValue(QStringLiteral("CodLicao"))) : 0;
            const qint16 codSecao = naSecao ? qint16(secoes->intValue(QStringLiteral("CodSecao"))) : 0;
            p.abre(1, nome);
            if (p.marca(2, parte2, false).isEmpty())
                return;
            m.CodLicaoAtual = codLicao;
            m.CodSecaoAtual = codSecao;
            return;
        }
        const QString legenda = p.marca(1, nome, true);
        if (!legenda.isEmpty())
            m.NomeSecaoAtual = legenda;
        return;
    }
    if (tipo == QLatin1String("CL")) {
        p.abre(1, licao);
        p.abre(2, palavraLivro(app, 133));
        p.marca(3, palavraLivro(app, 126), false);
    } else if (eh(tipo, {"ST", "PR"})) {
        p.abre(1, licao);
        if (!varias) {
            p.marca(2, palavraLivro(app, 127), false);
            return;
        }
        p.abre(2, palavraLivro(app, 128));
        p.marca(3, palavraLivro(app, 125) + QLatin1Char(' ') + QString::number(m.intCodSecaoAudio), true);
    } else if (eh(tipo, {"VL", "VD"})) {
        p.abre(1, licao);
        if (!varias) {
            p.marca(2, palavraLivro(app, 147), false);
            return;
        }
        p.abre(2, palavraLivro(app, 135));
        const db::Recordset* atividade = app.atividade.rsAtividade.get();
        if (atividade && !atividade->Eof() && !atividade->Bof())
            m.intOcorrenciaVideo = qint16(atividade->intValue(QStringLiteral("Ocorrencia")));
        p.marca(3, palavraLivro(app, 147) + QLatin1Char(' ') + QString::number(m.intOcorrenciaVideo), true);
    } else if (tipo == QLatin1String("LC")) {
        p.abre(1, nomeSecao);
        p.marca(2, palavraLivro(app, 141), false);
    } else if (tipo == QLatin1String("VT")) {
        p.marca(1, palavraLivro(app, 145), true);
    }
}

} // namespace pel
