#pragma once
// The gap-text item: a sentence or short text in which every part written
// between square brackets becomes a typing box with a line under it. Up to
// ten versions of the text (Texto, Texto02 ... Texto10) give the same gaps
// with different right answers. The layout follows the longest version; each
// numbered segment of it (a text run or a gap) has its label, and a gap also
// its box and its line, all under the segment's number.
#include "items/ItemControl.h"
#include "items/TracejadoCorrecao.h"
#include "items/TracejadoText.h"

#include <QTextEdit>
#include <QTimer>

#include <array>
#include <map>

class QLabel;
class QPushButton;

namespace pel {

class TracejadoHost;
class TracejadoCorrecaoHost;

// The typing box of one gap: one line of rich text with its own background,
// a text colour that typing takes, a length limit and a lock.
class GapBox : public QTextEdit {
    Q_OBJECT
public:
    explicit GapBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Replaces the text; it takes the colour typing would give it.
    void setText(const QString& text);

    // The colour the selection takes, or typing when nothing is selected.
    void setSelColor(OleColor color);
    // The whole text in one colour, typing too.
    void setAllTextColor(OleColor color);
    // The colour of the first character, or the typing colour when the box is empty.
    OleColor textColor() const;

    OleColor back() const { return back_; }
    void setBack(OleColor color);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    int caret() const { return textCursor().position(); }
    int selStart() const { return textCursor().selectionStart(); }
    int selLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }
    void select(int start, int length);
    void setCaret(int position);
    void applyAlignment(Qt::Alignment alignment);
    // The colour of the character at a position (0-based).
    OleColor charColor(int position) const;

    // The box's tag: "TemErro" once its wrong characters are painted.
    QString tag;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    OleColor back_ = itemcolor::White;
    int maxLength_ = 0;
};

class Tracejado : public ItemControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "AuthorMode:v MenuVisible:v RightAnsw:v NameFlag:v StatusCheck:v Message:v Focos:v intObjFoco:v "
                "intPosFoco:v "
                "ModoCorrecao:rw PosicionaFoco:op RetiraLayerVerde:op RightAnswOld:op Refresh:op TypeKey:op hwnd:r "
                "ShowFont:op Texto:rw Locked:rw Enabled:rw ForeColor:rw BackColor:rw Font:rw ShowLimits:rw "
                "Texto02:rw Texto03:rw Texto04:rw Texto05:rw Livre:rw Texto06:rw Texto07:rw Texto08:rw Texto09:rw "
                "Texto10:rw CheckMultipla:op WriteOption:op StripBrackets:op Alignment:rw ClearAnswer:op "
                "GetEmptyBoxes:op PreencheAleatorio:op Preenchido:op SetFocos:op GetRightAnsw:op "
                "RightAnswWOTralha:op WriteOptionW:op CopiaResposta:rw UnSet:op TrataAcertoTotal:op "
                "TrataAcertoParcial:op TrataErroTotal:op TrataSelecaoLacuna:op Corrigido:rw RefazResposta:rw "
                "ArquivoAudio:rw AudioHabilitado:rw CodBloco:rw CodExercicio:rw CodLicao:rw CodQuestao:rw "
                "CodResposta:rw CodSecao:rw TipoSecao:rw DiretorioIcones:rw IndiceScroll:rw PlayOrder:rw "
                "ModoOperacao:rw ResultadoCorrecao:rw PontuacaoMaxima:rw ChanceCorrecao:rw QtdChances:rw "
                "Overwrite:rw Corrigindo:rw")
    Q_PROPERTY(QString RightAnsw MEMBER rightAnsw_)
    Q_PROPERTY(bool NameFlag MEMBER nameFlag_)
    Q_PROPERTY(QString StatusCheck MEMBER statusCheck_)
    Q_PROPERTY(QString Message MEMBER message_)
    Q_PROPERTY(bool Focos MEMBER focos_)
    Q_PROPERTY(qint16 intObjFoco MEMBER intObjFoco_)
    Q_PROPERTY(qint16 intPosFoco MEMBER intPosFoco_)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString Texto02 READ Texto02 WRITE setTexto02)
    Q_PROPERTY(QString Texto03 READ Texto03 WRITE setTexto03)
    Q_PROPERTY(QString Texto04 READ Texto04 WRITE setTexto04)
    Q_PROPERTY(QString Texto05 READ Texto05 WRITE setTexto05)
    Q_PROPERTY(QString Texto06 READ Texto06 WRITE setTexto06)
    Q_PROPERTY(QString Texto07 READ Texto07 WRITE setTexto07)
    Q_PROPERTY(QString Texto08 READ Texto08 WRITE setTexto08)
    Q_PROPERTY(QString Texto09 READ Texto09 WRITE setTexto09)
    Q_PROPERTY(QString Texto10 READ Texto10 WRITE setTexto10)
    Q_PROPERTY(qint16 Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool CopiaResposta MEMBER copiaResposta_)
    Q_PROPERTY(qint16 QtdChances READ ChanceCorrecao WRITE setChanceCorrecao)
    Q_PROPERTY(bool Overwrite MEMBER overwrite_)

public:
    static constexpr int Versions = 10;

    explicit Tracejado(QWidget* parent = nullptr);

    // A loaded element takes the template's saved versions, set in order 1 to 10.
    void readProperties(const Tracejado& from);

    // Versions 1 to 10; setting one rebuilds the item unless the value is "" or " ".
    QString version(int i) const { return vetTextos_.at(i - 1); }
    void setVersion(int i, const QString& text);
    QString Texto() const override { return version(1); }
    void setTexto(const QString& text) override { setVersion(1, text); }
    QString Texto02() const { return version(2); }
    QString Texto03() const { return version(3); }
    QString Texto04() const { return version(4); }
    QString Texto05() const { return version(5); }
    QString Texto06() const { return version(6); }
    QString Texto07() const { return version(7); }
    QString Texto08() const { return version(8); }
    QString Texto09() const { return version(9); }
    QString Texto10() const { return version(10); }
    void setTexto02(const QString& t) { setVersion(2, t); }
    void setTexto03(const QString& t) { setVersion(3, t); }
    void setTexto04(const QString& t) { setVersion(4, t); }
    void setTexto05(const QString& t) { setVersion(5, t); }
    void setTexto06(const QString& t) { setVersion(6, t); }
    void setTexto07(const QString& t) { setVersion(7, t); }
    void setTexto08(const QString& t) { setVersion(8, t); }
    void setTexto09(const QString& t) { setVersion(9, t); }
    void setTexto10(const QString& t) { setVersion(10, t); }

    // Stored 1 left, 2 right, anything else centred; read as the rich-text code (0, 1, 2).
    qint16 Alignment() const;
    void setAlignment(qint16 alignment);

    bool Locked() const;
    void setLocked(bool locked);
    bool Enabled() const override;
    void setEnabledFlag(bool enabled) override;

    quint32 BackColor() const override { return backColor_; }
    void setBackColor(quint32 color) override;
    quint32 ForeColor() const override { return labelFore_; }
    void setForeColor(quint32 color) override;
    void setModoOperacao(int mode) override;
    // Stored only: the item shows nothing for it.
    void setResultadoCorrecao(int result) override { resultadoCorrecao_ = result; }

    QString rightAnsw() const { return rightAnsw_; }
    bool nameFlag() const { return nameFlag_; }
    bool overwrite() const { return overwrite_; }
    void setOverwrite(bool on) { overwrite_ = on; }
    // The typed answers in brackets, right-trimmed, as RightAnswWOTralha last made them.
    QString strTemp() const { return strTemp_; }

    // Operations.
    void Refresh() override;
    void SetFocos() override;
    void WriteOption(const QString& Temp) override;
    Q_INVOKABLE void WriteOption();
    Q_INVOKABLE void WriteOptionW();
    Q_INVOKABLE void PosicionaFoco(qint16 intObjFoco, qint16 intPosFoco);
    Q_INVOKABLE void RetiraLayerVerde();
    Q_INVOKABLE void TrataSelecaoLacuna(qint16 pintIndex, qint16 pintEvento);
    Q_INVOKABLE QString StripBrackets(const QString& strTemp) const { return gaptext::stripBrackets(strTemp); }
    Q_INVOKABLE void ClearAnswer();
    Q_INVOKABLE bool GetEmptyBoxes() const;
    Q_INVOKABLE bool Preenchido() const;
    Q_INVOKABLE void PreencheAleatorio();
    Q_INVOKABLE QString GetRightAnsw() const;
    Q_INVOKABLE void RightAnswWOTralha();
    Q_INVOKABLE void UnSet() {}
    // Kept for their place in the member order; they do nothing while the program runs.
    Q_INVOKABLE void RightAnswOld() {}
    Q_INVOKABLE void TypeKey(const QVariant& a, const QVariant& b) {}
    // The item's own correction: picks the closest version, corrects it character by character
    // and ends in one of the three outcome handlers.
    Q_INVOKABLE void CheckMultipla();
    Q_INVOKABLE void TrataAcertoTotal(qint16 pChkGoodOpt);
    Q_INVOKABLE void TrataAcertoParcial(qint16 pChkGoodOpt);
    Q_INVOKABLE void TrataErroTotal(qint16 pChkGoodOpt);

    // The data model, for the correction and for tests.
    int intTextoMaior() const { return intTextoMaior_; }
    int intQtdTextos() const { return intQtdTextos_; }
    bool textoPresente(int i) const { return vetTextoPresente_.at(i - 1); }
    // Answer of gap n (1-50) of version i, untrimmed; "" where there is none.
    QString resposta(int i, int n) const { return vetRespostas_.at(i - 1).at(n - 1); }
    // Whether segment s (1-50) of version i is a gap.
    bool ehLacuna(int i, int s) const { return vetEhLacuna_.at(i - 1).at(s - 1); }
    // The longest trimmed answer of gap n among the present versions (the later one of equal lengths).
    QString MaiorResposta(int n) const;
    // The width in twips of a box for an answer: as many "W" as it has characters.
    int LarguraLacuna(const QString& answer) const;
    bool mostraGabarito() const { return blnMostraGabarito_; }

    // The correction's state, for the correction object and for tests.
    const gapcheck::Alignment& alinhamento() const { return alinhamento_; }
    QString strRespostaDigitada() const { return strRespostaDigitada_; }
    QString strGabaritoLacuna() const { return strGabaritoLacuna_; }
    float sngPontosReserva() const { return sngPontosReserva_; }
    int versaoEscolhida() const { return versaoEscolhida_; }
    // The error sum of each present version at the last check (index 1 to 10; 0 unused).
    const std::array<int, Versions + 1>& somasErros() const { return somasErros_; }
    // Version i's answers in brackets, joined, up to the first empty one.
    QString JuntaGabarito(int i) const;
    // The item's sentence with version i's answers between the message box's colour markers.
    QString MontaFraseGabarito(int i) const;
    // The gap boxes of version i's gap segments, in order; 340 for a segment without a box.
    QList<GapBox*> caixasDaVersao(int i) const;
    // Paints the wrong characters of version i in their error colours and locks the boxes.
    void ColoreErros(int i);
    // Hides and shows the marked gaps of version i (every gap with todas) count times.
    void PiscaLacunas(int i, bool todas, int count);
    bool piscando() const { return piscando_; }

    // Inner elements by segment number (0 the hidden template), for the host's tests and tools.
    QList<int> segmentNumbers() const;
    QList<int> gapNumbers() const;
    QLabel* label(int j) const;
    GapBox* box(int j) const;
    // The first gap box: Tab arrives there; leaving the item is the boxes' own key handling.
    QWidget* tabTarget() const override;
    QRect labelTwips(int j) const;
    QRect boxTwips(int j) const;
    // A gap's line: from (x1, y) to (x2, y), its width in pixels, its colour.
    struct Line {
        int x1 = 15, x2 = 345, y = 330, width = 2;
        OleColor color = itemcolor::Black;
        bool visible = false;
    };
    Line line(int j) const;
    QPushButton* focusParking() const { return command1_; }
    int intTopo() const { return intTopo_; }
    int intDireitaMax() const { return intDireitaMax_; }

signals:
    void KeyDown(int Index, short& KeyCode, short& Shift);
    void KeyUp(int Index, short& KeyCode, short& Shift);
    void Change(int Index);

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Seg {
        QLabel* label = nullptr;
        GapBox* box = nullptr;
        QRect labelRect;
        QRect boxRect;
        Line line;
    };

    TracejadoHost* gapHost() const;
    QString studentName() const;
    void SeparaRespostas();
    void MontaLacunas();
    void countPresent();
    void unloadSegments();
    void bracketError(int version, const gaptext::Parsed& parsed, bool splitting);
    QLabel* newLabel(int j);
    GapBox* newBox(int j);
    void placeLabel(Seg& seg);
    void placeBox(Seg& seg);
    void resizeToContents();
    void paintPass();
    void correctedTest();
    void showAnswers(bool partialOrRed);
    void rebuildRightAnsw();
    QList<GapBox*> gapBoxes() const;
    int boxNumber(const QObject* box) const;
    GapBox* nextBox(int j) const;
    GapBox* previousBox(int j) const;
    int firstGap() const;
    bool isFull(const GapBox* box) const;
    bool keyDown(GapBox* box, QKeyEvent* event);
    bool keyUp(GapBox* box, QKeyEvent* event);
    void boxChanged(GapBox* box);
    void focusIn(GapBox* box);
    void focusOut(GapBox* box);
    void click(QWidget* element);
    void playClickAudio();
    void setPointers(QWidget* w, const QString& icon);

    // Correction and outcomes.
    TracejadoCorrecaoHost& player() const;
    // A gap still holds a "#" that the correction put for a wrong letter.
    bool marcasDeixadas() const;
    QString TextoMensagemSistema(int numero) const;
    QString tipoSecaoAtual() const;
    void CorrigeLacuna(int v);
    void ramoIP(int v);
    void LeGabarito(const QString& gabarito);
    bool LeOpcoesImpressao(qint16 pagina) const;
    void posicionaRespostaLicao();
    void carregaAudio();

    // Versions and their answers.
    std::array<QString, Versions> vetTextos_;
    std::array<std::array<QString, gaptext::MaxSegments>, Versions> vetRespostas_;
    std::array<std::array<bool, gaptext::MaxSegments>, Versions> vetEhLacuna_{};
    std::array<bool, Versions> vetTextoPresente_;
    int intTextoMaior_ = 0;
    int intQtdTextos_ = 0;

    // Public variables.
    QString rightAnsw_, statusCheck_, message_;
    bool nameFlag_ = false, focos_ = false;
    qint16 intObjFoco_ = 0, intPosFoco_ = 0;
    bool copiaResposta_ = false, overwrite_ = false;

    qint16 alignment_ = 0;
    OleColor backColor_ = itemcolor::White;
    OleColor labelFore_ = itemcolor::Black;
    int intTopo_ = 0, intDireitaMax_ = 0;
    bool blnMostraGabarito_ = false, blnGabaritoVermelho_ = false, blnGabaritoParcial_ = false;
    QString strTemp_;

    // Segment elements by number; 0 holds the templates.
    std::map<int, Seg> segs_;
    QPushButton* command1_;
    QTimer tmrTocaAudio_;
    bool clicked_ = false, backspace_ = false, positioning_ = false, aligning_ = false, building_ = false;
    QHash<const GapBox*, QString> lastText_;

    // Correction state.
    QString strRespostaDigitada_, strGabaritoLacuna_;
    gapcheck::Alignment alinhamento_;
    float sngPontosReserva_ = 0;
    int versaoEscolhida_ = 0;
    std::array<int, Versions + 1> somasErros_{};
    // Per gap box painted, the aligned positions of its characters.
    QList<QList<int>> posicoesPintadas_;
    bool pintando_ = false, piscando_ = false;
};

} // namespace pel
