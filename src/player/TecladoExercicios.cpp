// The exercise player's keyboard: F9 previous screen, F10 erase the answers, F11 check or go on,
// F12 next screen, Enter check or go on; every key acts only through an enabled toolbar button.
// The hidden button Command1 parks the focus; the keystroke sender types keys for the player
// (the delayed Ctrl+Enter of a typed gap, the inverted marks of Spanish books).
#include "player/BarraExercicios.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "platform/Keyboard.h"
#include "platform/Windows1252.h"
#include "player/frmExercicios.h"

#include <QHash>

namespace pel {

namespace {

enum : int { kEnter = 13, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123, kAlt = 18 };

bool ehTeste(const QString& tipo)
{
    return tipo == u"PT" || tipo == u"PL";
}

} // namespace

// ---------------------------------------------------------------- the window's keys

void frmExercicios::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode == kF9 || KeyCode == kF12)
        if (FxImage* menu = ImageButtonExercicios.at(13))
            menu->setEnabled(false);
}

void frmExercicios::Form_KeyUp(int& KeyCode, int)
{
    ModGeral& g = app_.geral;
    if (navegando_)
        return;
    if (!isVisible()) {
        abertura_.blnProcessandoTecla = false;
        KeyCode = 0;
        return;
    }
    if (blnArrastoIniciado) {
        KeyCode = 0;
        return;
    }
    QPointer<frmExercicios> vivo(this);
    if (g.strFormAtivo == formAtivo()) {
        const QString modo = estadoCorrecao.strModoCorrecaoAtual;
        const QString tipo = app_.bd.rsSecoes ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao")) : QString();
        auto botao = [this](int i) { return toolbarButtonEnabled(i); };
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
            if ((modoAgora == u"EL" || modoAgora == u"BM") && !estadoCorrecao.blnCorrigindo && !m.blnCorrigiuLacuna) {
                for (int i = 1; i < ConteudoResposta.count(); ++i) {
                    pel::ConteudoResposta* lacuna = ConteudoResposta.at(i);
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
            ButtonBarraExercicios_Click(4);
            fimTecla();
        } else if (KeyCode == kEnter) {
            KeyCode = 0;
            if (!TemExToCheck() && botao(4) && (modo != u"EL" || estadoCorrecao.blnFimEL)) {
                estaciona();
                ButtonBarraExercicios_Click(botao(3) && ehTeste(tipo) ? 3 : 4);
                fimTecla();
            } else if (botao(3) && modo != u"EL" && modo != u"BM" && clsCorrecao) {
                clsCorrecao->CorrigeRespostas();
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
    if (barra.blnTabNaLacuna && !m.blnTelaRecemCarregada && !navegando_ && !estadoCorrecao.blnCorrigindo)
        SetFocusObj();
    barra.blnTabNaLacuna = false;
}

void frmExercicios::Command1_Click()
{
    const QString tipo = app_.bd.rsSecoes ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao")) : QString();
    if (ehTeste(tipo) && toolbarButtonEnabled(3)) {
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
    const pel::ConteudoResposta* lacuna = ConteudoResposta.at(indice);
    if (!lacuna)
        return false;
    const int tab = getMember(lacuna, QStringLiteral("TabIndex")).toInt();
    if (Shift == 1 && tab == 0)
        return false;
    const int alvo = Shift == 0 ? tab + 1 : tab - 1;
    const QVariant exercicio = getMember(lacuna, QStringLiteral("CodExercicio"));
    for (int i = 1; i <= m.contadores.intQtdConteudoResposta; ++i) {
        const pel::ConteudoResposta* outra = ConteudoResposta.at(i);
        if (outra && getMember(outra, QStringLiteral("TabIndex")).toInt() == alvo
            && getMember(outra, QStringLiteral("CodExercicio")).toInt() == exercicio.toInt())
            return true;
    }
    return false;
}

void frmExercicios::DigitaMarcaInvertida(int botao)
{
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

int teclaPorNome(const QString& nome)
{
    static const QHash<QString, int> nomes = {
        {"ENTER", 13},   {"TAB", 9},      {"ESC", 27},    {"ESCAPE", 27}, {"BACKSPACE", 8}, {"BS", 8},
        {"BKSP", 8},     {"DEL", 46},     {"DELETE", 46}, {"INSERT", 45}, {"INS", 45},      {"HOME", 36},
        {"END", 35},     {"LEFT", 37},    {"UP", 38},     {"RIGHT", 39},  {"DOWN", 40},     {"PGUP", 33},
        {"PGDN", 34},    {"SPACE", 32},
    };
    const QString n = nome.toUpper();
    if (const auto it = nomes.constFind(n); it != nomes.constEnd())
        return it.value();
    if (n.startsWith(u"NUMPAD") && n.size() == 7 && n[6].isDigit())
        return 0x60 + n[6].digitValue();
    if (n.startsWith(u'F') && n.size() <= 3) {
        bool ok = false;
        const int f = n.mid(1).toInt(&ok);
        if (ok && f >= 1 && f <= 24)
            return 111 + f;
    }
    return -1;
}

// Presses one key with the modifier keys held, and releases them in reverse.
void tecla(Egg& egg, int vk, const QList<int>& modificadores)
{
    for (int m : modificadores)
        egg.KeyDown(m);
    egg.KeyDown(vk);
    egg.KeyUp(vk);
    for (auto it = modificadores.rbegin(); it != modificadores.rend(); ++it)
        egg.KeyUp(*it);
}

} // namespace

void VbSendKeys(const QString& texto)
{
    Egg egg;
    QList<int> pendentes; // modifiers for the next key
    QList<int> grupo;     // modifiers held over a parenthesised group
    bool emGrupo = false;
    auto envia = [&](int vk, QList<int> extras) {
        QList<int> mods = emGrupo ? grupo : QList<int>();
        mods += pendentes;
        mods += extras;
        pendentes.clear();
        tecla(egg, vk, mods);
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'+' || c == u'^' || c == u'%') {
            pendentes << (c == u'+' ? 0x10 : c == u'^' ? 0x11 : 0x12);
            continue;
        }
        if (c == u'(' && !emGrupo) {
            grupo = pendentes;
            pendentes.clear();
            emGrupo = true;
            continue;
        }
        if (c == u')' && emGrupo) {
            emGrupo = false;
            grupo.clear();
            continue;
        }
        if (c == u'~') {
            envia(13, {});
            continue;
        }
        if (c == u'{') {
            // "{}}" names the brace itself.
            qsizetype fim = texto.indexOf(u'}', i + 2);
            if (fim < 0)
                break;
            const QString dentro = texto.mid(i + 1, fim - i - 1);
            i = fim;
            QString nome = dentro;
            int vezes = 1;
            if (const qsizetype espaco = dentro.lastIndexOf(u' '); espaco > 0) {
                bool ok = false;
                const int n = dentro.mid(espaco + 1).toInt(&ok);
                if (ok) {
                    nome = dentro.left(espaco);
                    vezes = n;
                }
            }
            int vk = teclaPorNome(nome);
            QList<int> extras;
            if (vk < 0 && nome.size() == 1) {
                const short s = egg.teclaDoCaractere(nome[0]);
                if (s == -1)
                    continue;
                vk = s & 0xFF;
                if (s & 0x100)
                    extras << 0x10;
                if (s & 0x200)
                    extras << 0x11;
                if (s & 0x400)
                    extras << 0x12;
            }
            if (vk < 0)
                continue;
            const QList<int> guardados = pendentes;
            for (int k = 0; k < vezes; ++k) {
                pendentes = guardados;
                envia(vk, extras);
            }
            continue;
        }
        const short s = egg.teclaDoCaractere(c);
        if (s == -1) {
            pendentes.clear();
            continue;
        }
        QList<int> extras;
        if (s & 0x100)
            extras << 0x10;
        if (s & 0x200)
            extras << 0x11;
        if (s & 0x400)
            extras << 0x12;
        envia(s & 0xFF, extras);
    }
}

} // namespace pel
