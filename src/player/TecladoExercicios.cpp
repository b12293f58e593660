// The exercise player's keyboard: F9 previous screen, F10 erase the answers, F11 check or go on,
// F12 next screen, Enter check or go on; every key acts only through an enabled toolbar button.
// The hidden button Command1 parks the focus; the keystroke sender types keys for the player
// (the delayed Ctrl+Enter of a typed gap, the inverted marks of Spanish books).
#include "player/BarraExercicios.h"

#include "base/TiposSecao.h"
#include "base/Error.h"
#include "base/Wait.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "platform/Keyboard.h"
#include "platform/Windows1252.h"
#include "player/TeclasRetidas.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QHash>
#include <QTextEdit>

#include <optional>
#include <utility>

namespace pel {

namespace {

enum : int { kEnter = 13, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123, kAlt = 18 };


} // namespace

// ---------------------------------------------------------------- the window's keys

void frmExercicios::Form_KeyDown(int& KeyCode, int)
{
    entrada.setEnterPassouParte(false);
    if (KeyCode == kF9 || KeyCode == kF12)
        if (FxImage* menu = ImageButtonExercicios.at(13))
            menu->setEnabled(false);
}

void frmExercicios::Form_KeyUp(int& KeyCode, int)
{
    ModGeral& g = app_.geral;
    if (passos.blnNavegando())
        return;
    if (!isVisible()) {
        abertura_.blnProcessandoTecla = false;
        KeyCode = 0;
        return;
    }
    if (selecao.blnArrastoIniciado()) {
        KeyCode = 0;
        return;
    }
    QPointer<frmExercicios> vivo(this);
    if (g.strFormAtivo == formAtivo()) {
        const QString modo = estadoCorrecao.strModoCorrecaoAtual;
        const QString tipo = app_.bd.rsSecoes ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao")) : QString();
        auto botao = [this](int i) { return toolbarButtonEnabled(i); };
        // Keys typed while a step builds the next screen wait for its end (TeclasAdiadas).
        std::optional<TeclasAdiadas> adiadas;
        auto estaciona = [this] {
            abertura_.blnProcessandoTecla = true;
            focusPlayerCommand1();
        };
        auto fimTecla = [&] {
            if (vivo)
                abertura_.blnProcessandoTecla = false;
        };

        if (KeyCode == kF9 && botao(1)) {
            KeyCode = 0;
            estaciona();
            adiadas.emplace(this);
            ButtonBarraExercicios_Click(1);
            fimTecla();
        } else if (KeyCode == kF10 && botao(2)) {
            KeyCode = 0;
            aparenciaFigura(ImageButtonExercicios.at(2), barra.DownButton.figura(3),
                            ImageButtonExercicios.at(2)->property("MousePointer").toInt());
            estaciona();
            abertura_.blnProcessandoTecla = false;
            ButtonBarraExercicios_Click(2);
            if (!vivo)
                return;
            abertura_.blnProcessandoTecla = true;
            const QString modoAgora = estadoCorrecao.strModoCorrecaoAtual;
            if ((modoAgora == u"EL" || modoAgora == u"BM") && !estadoCorrecao.blnCorrigindo() && !m.blnCorrigiuLacuna) {
                for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
                    pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
                    if (!lacuna)
                        continue;
                    const QString proprio = getMember(lacuna, QStringLiteral("ModoCorrecao")).toString();
                    const quint32 cor = lacuna->SelColor().toUInt();
                    if ((proprio == u"EL" || proprio == u"BM") && cor != 0x000000FFu && cor != 0x00008000u) {
                        lacuna->setEnabled(true);
                        setMember(lacuna, QStringLiteral("Locked"), false);
                    }
                }
            }
            abertura_.blnProcessandoTecla = false;
        } else if (KeyCode == kF11) {
            if (!TemExToCheck() && botao(4)) {
                KeyCode = 0;
                if (modo != u"EL" || estadoCorrecao.blnFimEL) {
                    abertura_.blnProcessandoTecla = true;
                    if (Command1->isEnabled() && isVisible()) {
                        Command1->setFocus();
                        Command1_Click();
                    }
                    fimTecla();
                } else {
                    VbSendKeys(QStringLiteral("{ENTER}"));
                }
            } else if (botao(3)) {
                KeyCode = 0;
                estadoCorrecao.blnCheckClicado = true;
                VbSendKeys(QStringLiteral("{ENTER}"));
            }
        } else if (KeyCode == kF12 && botao(4)) {
            KeyCode = 0;
            estaciona();
            adiadas.emplace(this);
            ButtonBarraExercicios_Click(4);
            fimTecla();
        } else if (KeyCode == kEnter) {
            KeyCode = 0;
            if (entrada.enterPassouParte()) {
                entrada.setEnterPassouParte(false); // the box used it to go on to the copy's next part
            } else if (estadoCorrecao.corrigindo()) {
                // The Enter that sent the answer comes up while the answer is judged: it is the
                // answer's, not a step on. Held for the correction's end, it took the student a
                // screen further at the next step, past a screen never seen.
            } else if (!TemExToCheck() && botao(4) && (modo != u"EL" || estadoCorrecao.blnFimEL)) {
                estaciona();
                adiadas.emplace(this);
                ButtonBarraExercicios_Click(botao(3) && ehProva(tipo) ? 3 : 4);
                fimTecla();
            } else if (botao(3) && modo != u"EL" && modo != u"BM" && clsCorrecao) {
                clsCorrecao->CorrigeRespostas();
                // A toolbar command made while the answer was judged runs now.
                if (vivo)
                    clickPendingToolbarButton();
            }
        }
    }
    if (vivo)
        if (FxImage* menu = ImageButtonExercicios.at(13))
            menu->setEnabled(true);
}

// ---------------------------------------------------------------- the hidden focus button

void frmExercicios::Command1_KeyDown(int& KeyCode, int)
{
    if (KeyCode != kEnter)
        KeyCode = 0;
}

void frmExercicios::Command1_GotFocus()
{
    // The Tab is taken before the focus moves on: the item chosen may hand the focus straight back
    // to this button (a locked box parks it here), and that return must not start the move again.
    const bool tab = std::exchange(barra.blnTabNaLacuna, false);
    if (tab && !m.blnTelaRecemCarregada && !passos.blnNavegando() && !estadoCorrecao.blnCorrigindo())
        SetFocusObj();
}

void frmExercicios::Command1_Click()
{
    const QString tipo = app_.bd.rsSecoes ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao")) : QString();
    if (ehProva(tipo) && toolbarButtonEnabled(3)) {
        ButtonBarraExercicios_Click(3);
        return;
    }
    if (!TemExToCheck()) {
        // The sent F12 reaches this window's key-up, which moves to the next screen.
        VbSendKeys(QStringLiteral("{F12}"));
        doEvents();
    }
}

void frmExercicios::tmrAlt_Timer()
{
    tmrAlt.setEnabled(false);
    VbSendKeys(QStringLiteral("^{ENTER}"));
}

bool frmExercicios::ProximaLacunaTab(int indice, int Shift)
{
    const pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(indice);
    if (!lacuna)
        return false;
    const int tab = getMember(lacuna, QStringLiteral("TabIndex")).toInt();
    if (Shift == 1 && tab == 0)
        return false;
    const int alvo = Shift == 0 ? tab + 1 : tab - 1;
    const QVariant exercicio = getMember(lacuna, QStringLiteral("CodExercicio"));
    for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i) {
        const pel::ConteudoResposta* outra = objetos.ConteudoResposta.at(i);
        if (outra && getMember(outra, QStringLiteral("TabIndex")).toInt() == alvo
            && getMember(outra, QStringLiteral("CodExercicio")).toInt() == exercicio.toInt())
            return true;
    }
    return false;
}

void frmExercicios::DigitaMarcaInvertida(int botao)
{
    // The focus given back to an answer box stands on the box: its typing area takes the keys.
    if (auto* caixa = qobject_cast<pel::ConteudoResposta*>(QApplication::focusWidget()))
        caixa->lacuna()->setFocus();
    Egg egg;
    egg.KeyDown(kAlt);
    VbSendKeys(botao == 21 ? QStringLiteral("{NUMPAD0}{NUMPAD1}{NUMPAD9}{NUMPAD1}")
                           : QStringLiteral("{NUMPAD0}{NUMPAD1}{NUMPAD6}{NUMPAD1}"));
    egg.KeyUp(kAlt);
}

// ---------------------------------------------------------------- the keystroke sender

Egg::Egg()
{
    if (construida_)
        return;
    for (int codigo = 0; codigo < 256; ++codigo) {
        const short tecla = vkKeyScan(windows1252Char(static_cast<unsigned char>(codigo)));
        caracteres_[size_t(codigo)].vk = tecla;
        caracteres_[size_t(codigo)].scan = tecla == -1 ? 0 : mapVirtualKey(tecla & 0xFF, 0);
        varreduras_[size_t(codigo)] = mapVirtualKey(codigo, 0);
    }
    construida_ = true;
}

short Egg::teclaDoCaractere(QChar c) const
{
    const int codigo = c.unicode();
    return codigo < 256 ? caracteres_[size_t(codigo)].vk : vkKeyScan(c);
}

int Egg::codigoVarredura(int vk) const
{
    return vk >= 0 && vk < 256 ? varreduras_[size_t(vk)] : 0;
}

void Egg::KeyDown(qint32 vk)
{
    keybdEvent(vk & 0xFF, codigoVarredura(vk & 0xFF), 0);
}

void Egg::KeyUp(qint32 vk)
{
    keybdEvent(vk & 0xFF, codigoVarredura(vk & 0xFF), KeyEventKeyUp);
}

namespace {

enum : int { kShift = 16, kCtrl = 17 };

// The named keys a brace group may hold (compared in upper case); any other group is text.
int teclaPorNome(const QString& nome)
{
    static const QHash<QString, int> nomes = [] {
        QHash<QString, int> t = {
            {"LBUTTON", 1},    {"RBUTTON", 2},   {"BREAK", 3},     {"CANCEL", 3},     {"MBUTTON", 4},
            {"BACKSPACE", 8},  {"BS", 8},        {"BKSP", 8},      {"TAB", 9},        {"CLEAR", 12},
            {"ENTER", 13},     {"~", 13},        {"SHIFT", 16},    {"CONTROL", 17},   {"MENU", 18},
            {"ALT", 18},       {"PAUSE", 19},    {"CAPSLOCK", 20}, {"ESCAPE", 27},    {"ESC", 27},
            {"SPACE", 32},     {"PGUP", 33},     {"PGDN", 34},     {"END", 35},       {"HOME", 36},
            {"LEFT", 37},      {"UP", 38},       {"RIGHT", 39},    {"DOWN", 40},      {"SELECT", 41},
            {"PRTSC", 42},     {"EXECUTE", 43},  {"SNAPSHOT", 44}, {"INSERT", 45},    {"INS", 45},
            {"DELETE", 46},    {"DEL", 46},      {"HELP", 47},     {"MULTIPLY", 106}, {"ADD", 107},
            {"SEPARATOR", 108}, {"SUBTRACT", 109}, {"DECIMAL", 110}, {"DIVIDE", 111},  {"NUMLOCK", 144},
            {"SCROLLLOCK", 145},
        };
        for (int d = 0; d <= 9; ++d)
            t.insert(QStringLiteral("NUMPAD%1").arg(d), 96 + d);
        for (int f = 1; f <= 16; ++f)
            t.insert(QStringLiteral("F%1").arg(f), 111 + f);
        return t;
    }();
    return nomes.value(nome.toUpper(), -1);
}

// A brace group's repeat count, after one blank at its end ("{LEFT 3}"): the digits are sought
// back from the end, never into the first two characters, so "{F12}" counts once.
void separaRepeticao(QString& grupo, qint32& vezes)
{
    qsizetype k = grupo.size();
    while (k > 2 && grupo[k - 1].isDigit())
        --k;
    if (k == grupo.size() || k < 2 || grupo[k - 1] != u' ')
        return;
    bool ok = false;
    const qint32 n = grupo.mid(k).toInt(&ok);
    vezes = ok ? n : 1;
    grupo.truncate(k - 1);
}

} // namespace

void VbSendKeys(const QString& sKeystrokes)
{
    Egg egg;
    QString resto = sKeystrokes;
    while (!resto.isEmpty()) {
        qint32 vezes = 1;
        bool shift = false, ctrl = false, alt = false;
        QString grupo;
        while (!resto.isEmpty()) {
            const QChar c = resto.front();
            resto.remove(0, 1);
            if (c == u'+')
                shift = true;
            else if (c == u'^')
                ctrl = true;
            else if (c == u'%')
                alt = true;
            else {
                grupo = c;
                break;
            }
        }
        if (grupo == u"{") {
            if (const qsizetype fim = resto.indexOf(u'}'); fim >= 0) {
                grupo = resto.left(fim);
                resto.remove(0, fim + 1);
                separaRepeticao(grupo, vezes);
            }
        }
        const int codigo = teclaPorNome(grupo);

        if (shift)
            egg.KeyDown(kShift);
        if (ctrl)
            egg.KeyDown(kCtrl);
        if (alt)
            egg.KeyDown(kAlt);
        for (qint32 k = 0; k < vezes; ++k) {
            if (codigo != -1) {
                egg.KeyDown(codigo);
                egg.KeyUp(codigo);
                continue;
            }
            for (const QChar c : std::as_const(grupo)) {
                const short tecla = egg.teclaDoCaractere(c);
                if (tecla == -1)
                    continue; // no key of the layout types it
                const bool comShift = (tecla & 0x100) && !shift;
                const bool comCtrl = (tecla & 0x200) && !ctrl;
                const bool comAlt = (tecla & 0x400) && !alt;
                if (comShift)
                    egg.KeyDown(kShift);
                if (comCtrl)
                    egg.KeyDown(kCtrl);
                if (comAlt)
                    egg.KeyDown(kAlt);
                egg.KeyDown(tecla & 0xFF);
                egg.KeyUp(tecla & 0xFF);
                if (comShift)
                    egg.KeyUp(kShift);
                if (comCtrl)
                    egg.KeyUp(kCtrl);
                if (comAlt)
                    egg.KeyUp(kAlt);
            }
        }
        if (shift)
            egg.KeyUp(kShift);
        if (ctrl)
            egg.KeyUp(kCtrl);
        if (alt)
            egg.KeyUp(kAlt);
    }
}

} // namespace pel
