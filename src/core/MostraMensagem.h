#pragma once
// The program's message box: MostraMensagem fills the one message window (frmMensagem)
// with a catalogue text or a given text, chooses its buttons from a box type, sizes and
// places it, shows it modeless and topmost and, when asked, disables the active screen and
// waits, yielding, until a button sets intRespostaMsg.
#include "core/EstadoCorrecaoCompartilhado.h"
#include "core/PosicaoAluno.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace pel {

class App;
class frmMensagem;

// The state of the message box that the whole program reads and sets.
struct ModMensagem {
    ModMensagem();

    int intRespostaMsg = 0;        // 1, 2, 3 by button; 1 by time-out or click on a box without buttons
    int intTipoCaixaMsg = 0;       // the type of the box being shown
    int blnMensagemModal = 0;      // the modal argument of the last box
    bool blnTeclasDesligadas = false; // the keys-off argument, taken once the box is shown
    int intLayoutBotoes = 0;       // 0 to 3 buttons, 4 folder, 5 save, 6 restore, 8 printer box
    QString strBotao1, strBotao2, strBotao3; // picture words of the buttons
    bool blnMensagemAberta = false; // the box window is loaded
    bool blnInfantil = false;       // the book is for children (Identificacao.Infantil): its own logo

    // Save, restore and printer boxes.
    bool blnSemArquivoSalvo = false;     // the restore listing found nothing: requests return at once
    bool blnModoSalvarRestaurar = false; // set by the menu's save and restore commands
    QString strAcaoMsg;                  // "SALVAR" or "RESTAURAR"
    QString strDiretorioMsg;             // the chosen folder
    QString strLicaoMsg, strSecaoMsg;    // the chosen lesson and section, decimal texts
    QString strImpressoraMsg;            // 1-based number of the chosen printer
    QString strDicaBotao3;               // tooltip of the third button
    QStringList vetArquivosSalvos;       // entries 0 to 30: "lesson/section" per save file
    QStringList vetNomesArquivosSalvos;  // the save file of each entry (two students' files share entries)
    QString strArquivoSalvoMsg;          // the save file of the entry chosen

    // Section-options box.
    bool blnCaixaOpcoesSecao = false;
    bool blnOpcaoVerCorrigidas = true;
    bool blnRefazErroMsg = false;
    bool blnTemErros = false;
    bool blnVarianteTeste = false;
    bool blnVarianteContinuar = false;
    // Builds the section-options box into the window in place of the ordinary layout;
    // MontaCaixaOpcoesSecao (CaixaOpcoesSecao.h) unless replaced. Empty: the ordinary layout.
    std::function<void(App& app, frmMensagem& box)> MontaCaixaOpcoesSecao;

    // Shared flags of the save module and the print window that the box and the error
    // handler read: a save or restore is copying its file, the file it writes, a page prints.
    bool blnSalvandoRestaurando = false;
    QString strArquivoSalvar;
    bool blnImprimindoPagina = false;
};

// What the box asks of the exercise player; the player window implements it and is found
// in the window registry as "frmExercicios".
class ServicosMensagemExercicios {
public:
    virtual ~ServicosMensagemExercicios() = default;
    // The correction's state, whose TempClickBarra notes a toolbar click behind the box.
    virtual EstadoCorrecaoCompartilhado& estado() = 0;
    // The encouragement box's timer (tmrMsgEst).
    virtual bool tmrMsgEstAtivo() const = 0;
    virtual void paraTmrMsgEst() = 0;
    // The current answer control (objControleAtual(intIndiceObjeto)) in twips, relative to
    // the player; a null rectangle when there is none.
    virtual QRect controleAtual() const = 0;
    // Left and top of the bottom cover picture fxImgTampao, in twips.
    virtual QPoint posicaoTampao() const = 0;
    virtual QString CameFrom() const = 0;
    virtual void ButtonBarraExercicios_Click(int index) = 0;
    // Gives the focus back to every enabled free answer box marked with back colour &H8000.
    virtual void focaRespostasMarcadas() = 0;
    // Where the student is: the current block's and question's kinds, for the text alignment.
    virtual const PosicaoAluno& posicaoAluno() const = 0;
};

// One item of the menu's lesson column.
struct ItemColunaMenu {
    QString Caption;
    QString Tag;
};

// What the save, restore and printer boxes ask of the lesson menu; the menu window
// implements it and is found in the window registry as "frmMenu".
class ServicosMensagemMenu {
public:
    virtual ~ServicosMensagemMenu() = default;
    virtual QList<ItemColunaMenu> FXColuna01() const = 0; // items 1 to count - 1
    virtual QString StripAsterisco(const QString& text) const = 0;
    virtual QString StripCRMenu(const QString& text) const = 0;
    // The test items: caption (column 1) and "lesson/section" (column 4).
    virtual QList<QPair<QString, QString>> vetItensSubMenu() const = 0;
    virtual void setStrTexto(const QString& text) = 0;
    virtual QString strLicaoSecaoPTPL() const = 0;
    virtual void setStrLicaoSecaoPTPL(const QString& licaoSecao) = 0; // also splits it into varSplit
    // Splits a lesson item's caption; returns intNumeroItem.
    virtual int TrataItem(const QString& caption) = 0;
    // The printing control PrintPRO1: its printer names and the current printer's name.
    virtual QStringList impressoras() const = 0;
    virtual QString impressoraAtual() const = 0;
    // The save module's listing of the save files in strDiretorioMsg (fills vetArquivosSalvos,
    // or shows message 28 and sets blnSemArquivoSalvo).
    virtual void ListaArquivosSalvos() = 0;
    // The lesson database's Secoes: the name of a section, "" when missing; the lesson and
    // section of a section name (the name a bound value), false when missing.
    virtual QString NomeSecao(int licao, int secao) const = 0;
    virtual bool SecaoPorNome(const QString& nome, QString& licao, QString& secao) const = 0;
};

// Shows a message. texto is the text or a message number written in decimal; tipoCaixa
// 0 to 27; tamanhoFonte 8, 10, 12 or 14; catalogo 0 book, 1 system; modal 1 disables the
// active screen and waits; rtf, when not empty, is shown instead of the plain text;
// teclasDesligadas -1 makes the box ignore keys on the exercise screen. Returns at once for
// a box of type 0 or 1 that is not modal, otherwise once intRespostaMsg is set or the box
// has been closed.
void MostraMensagem(App& app, const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal,
                    const QString& rtf = {}, int teclasDesligadas = 0);

// A value to put into a message text: its "#" and "|" show as themselves instead of
// marking a highlight.
QString ValorLiteral(const QString& value);
// Fills the "@" markers of a message text in order, one per value, each value literal.
QString PreencheMensagem(QString text, const QStringList& values);

// The line breaking of the box: LF at the last blank within the line width of the font
// size (78, 85, 57, 46 characters for 8, 10, 12, 14).
QString QuebraLinhasMensagem(const QString& text, int tamanhoFonte);

// The picture words of a box type in a button language, as ConfiguraBotoesMensagem sets
// them; layout kind in layout.
QStringList PalavrasBotoes(int tipoCaixa, int catalogo, const QString& idioma, int* layout = nullptr);

// The word a button shows when its picture is missing, and which its pictures carry.
QString TextoBotao(const QString& palavra);
// Every picture word of the box's buttons, in every language.
QStringList TodasPalavrasBotoes();

// On the exercise screen: moves the box off the player's current answer control, above,
// below, to the right or to the left of it, kept inside the player.
void PosicionaMensagemExercicio(App& app, frmMensagem& box);

// The registry name of the window that a box disables for strFormAtivo.
QString JanelaDesabilitada(const QString& strFormAtivo);

} // namespace pel
