#pragma once
// The answer-correction engine of the exercise player: it finds the first
// uncorrected answer of the screen, judges it by its correction mode against
// the lesson database, marks it, scores it and has it recorded. The player
// owns the one instance and reaches it, and the items reach it, by member
// name. The answer being corrected is never an argument: it is the player's
// current control, and the lesson cursors are left on its rows for the
// recorder.
//
// Operations whose work is not in this build raise error 5 naming the
// operation, so that a screen that needs one fails loudly instead of passing
// an answer uncorrected.
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

namespace pel {

class App;
class CorrecaoHost;
struct EstadoCorrecao;

class Correcao : public QObject {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "intNumChances:v intTotChances:v CheckNumberDD:v intCodLicaoNM:v intCodSecaoNM:v "
                "strTipoSecaoNM:v intCodQuestaoNM:v intCodBlocoNM:v intCodExercicioNM:v intCodRespostaNM:v "
                "PassouErro:v CorrigeRespostas:op TrataErroTotal:op TrataAcertoParcial:op TrataErroTotalBM:op "
                "BlinkText:op WriteDatabase:op DeletePage:op WriteDatabasePT:op VerificaConteudo:op "
                "VerificaPontosSecao:op ExibeGabarito:op JaFoiUsado:op ColocaAudioOpcao:op TrataObjetosAudio:op "
                "TemErro:op CompleteSection:op VerificaOpcoes:op ErrorsHandler:op")
    Q_PROPERTY(qint16 intNumChances MEMBER intNumChances)
    Q_PROPERTY(qint16 intTotChances MEMBER intTotChances)
    Q_PROPERTY(qint16 CheckNumberDD MEMBER CheckNumberDD)
    Q_PROPERTY(qint16 intCodLicaoNM MEMBER intCodLicaoNM)
    Q_PROPERTY(qint16 intCodSecaoNM MEMBER intCodSecaoNM)
    Q_PROPERTY(QString strTipoSecaoNM MEMBER strTipoSecaoNM)
    Q_PROPERTY(qint16 intCodQuestaoNM MEMBER intCodQuestaoNM)
    Q_PROPERTY(qint16 intCodBlocoNM MEMBER intCodBlocoNM)
    Q_PROPERTY(qint16 intCodExercicioNM MEMBER intCodExercicioNM)
    Q_PROPERTY(qint16 intCodRespostaNM MEMBER intCodRespostaNM)
    Q_PROPERTY(bool PassouErro MEMBER PassouErro)

public:
    Correcao(App& app, CorrecaoHost& host, QObject* parent = nullptr);
    ~Correcao() override;

    // Public variables.
    qint16 intNumChances = 0;  // tries used on the question being corrected
    qint16 intTotChances = 0;  // tries allowed (multiple choice: options less one)
    qint16 CheckNumberDD = 0;
    qint16 intCodLicaoNM = 0;
    qint16 intCodSecaoNM = 0;
    QString strTipoSecaoNM;
    qint16 intCodQuestaoNM = 0;
    qint16 intCodBlocoNM = 0;
    qint16 intCodExercicioNM = 0;
    qint16 intCodRespostaNM = 0;
    bool PassouErro = false;

    // Corrects the first answer of the screen that is not corrected yet (on ordering and
    // matching screens all of them), then shows the follow-up message and moves the focus.
    Q_INVOKABLE void CorrigeRespostas();

    Q_INVOKABLE virtual void TrataErroTotal(qint16 pintIndice, const QString& pstrGabarito);
    Q_INVOKABLE virtual void TrataAcertoParcial(qint16 pintIndice, const QString& pstrGabarito, float psngPontos,
                                                const QString& pstrIndObjs);
    Q_INVOKABLE virtual void TrataErroTotalBM(qint16 pintIndice, const QString& pstrGabarito,
                                              const QString& pstrIndObjs);
    Q_INVOKABLE virtual void BlinkText(const QVariant& nText, qint16 nInd, qint16 nTimes);
    // Records the corrected answer of the current control; reads the lesson cursors the
    // corrector left on the answer and the option, and leaves rsRespostasAluno on the row.
    Q_INVOKABLE virtual void WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                                           bool pblnCopiouME, bool pblnAcertoParcial);
    Q_INVOKABLE virtual void DeletePage(qint16 CPagina);
    Q_INVOKABLE virtual void WriteDatabasePT(const QString& OpcaoCorreta, bool NaoExecCheckPT);
    Q_INVOKABLE virtual QString VerificaConteudo(const QString& OpcaoCerta);
    Q_INVOKABLE virtual float VerificaPontosSecao();
    Q_INVOKABLE virtual void ExibeGabarito(qint16 IndiceConteudo);
    Q_INVOKABLE virtual bool JaFoiUsado(const QString& pstrTexto, const QString& pstrTipoCorrecao);
    Q_INVOKABLE virtual void ColocaAudioOpcao(qint16 pintCodLicao, qint16 pintCodSecao, const QString& pstrTipoSecao,
                                              qint16 pintCodQuestao, qint16 pintCodBloco, qint16 pintCodExercicio,
                                              qint16 pintCodResposta, const QVariant& pObjectToRead,
                                              qint16 pIndexToRead);
    Q_INVOKABLE virtual void TrataObjetosAudio();
    Q_INVOKABLE virtual bool TemErro(qint16 pintCLicao, qint16 pintCSecao, const QString& pstrTpSecao,
                                     qint16 pintCQuestao, qint16 pintCBloco, qint16 pintCExercicio,
                                     qint16 pintCResposta);
    Q_INVOKABLE virtual void CompleteSection();
    Q_INVOKABLE virtual qint16 VerificaOpcoes(qint16 pintCodLicao, qint16 pintCodSecao, const QString& pstrTipoSecao,
                                              qint16 pintCodQuestao, qint16 pintCodBloco, qint16 pintCodExercicio,
                                              qint16 pintCodResposta, const QString& strQuebra);
    Q_INVOKABLE virtual void ErrorsHandler(qint16 nInd, qint16 TamAlu, qint16 TamGab, qint16 nError);

protected:
    // Correctors of the other correction modes, and the follow-up gap of a multiple-choice
    // answer (the right option written into it, the copy asked for, the copy checked).
    virtual void CorrigeColunas();
    virtual void CorrigeBancoPalavras();
    virtual void CorrigeEscritaBM();
    virtual void CorrigeEscrita();
    virtual void EscreveOpcaoCorreta(const QString& nomeObjeto, int indiceObjeto);
    virtual void PedeCopiaOpcao();
    virtual void VerificaCopiaOpcao();

    // Plays the system's right or wrong sound and waits for its end; a missing file plays nothing.
    void TocaSomCorrecao(bool blnCerto);

    App& app_;
    CorrecaoHost& host_;

private:
    void CorrigeMultiplaEscolha(qint16& unused);
    void CorrigeTrueFalse();
    void CorrigeOrdenacaoSimples();
    void corrigeColunasTela();
    void corrigeOrdenacaoTela();
    void fimMultiplaEscolha(int salvo, bool copia);
    void caminhoIP();
    void MostraErroArraste(qint16& pintIndice);
    bool fimBancoPalavras(QWidget* lacuna, QWidget* palavra, qint16 telaEntrada, bool banco);

    EstadoCorrecao& st();
    void ObtemObjetoTela(const QString& nome);
    QWidget* element(const QString& array, int index) const;
    QWidget* atual() const;
    int ubound(const QString& array) const;
    int count(const QString& array) const;
    [[noreturn]] void ausente(const char* operacao) const;

    bool blnDDMuitasOrigens = false; // the word bank holds 5 words or more
};

} // namespace pel
