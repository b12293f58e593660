#pragma once
// The answer-correction engine of the exercise player: it finds the first
// uncorrected answer of the screen, judges it by its correction mode against
// the lesson database, marks it, scores it and has it recorded. The player
// owns the one instance and reaches it, and the items reach it, by member
// name. The answer being corrected is never an argument: it is the player's
// current control, and the lesson cursors are left on its rows for the
// recorder.
#include "base/Colors.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class QWidget;

namespace pel::db {
class Recordset;
}

namespace pel {

namespace gapcheck {
class ErrorKinds;
}

class App;
class CorrecaoHost;
struct EstadoCorrecao;
namespace corr {
struct Chave;
}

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
    // matching screens all of them), then shows the follow-up message and moves the focus. Asked
    // by the check command (checagem), an answer over several boxes is judged as it stands, an
    // empty box as an empty part; Enter waits for its every box.
    Q_INVOKABLE void CorrigeRespostas(bool checagem = false);

    Q_INVOKABLE virtual void TrataErroTotal(qint16 pintIndice, const QString& pstrGabarito);
    Q_INVOKABLE virtual void TrataAcertoParcial(qint16 pintIndice, const QString& pstrGabarito, float psngPontos,
                                                const QString& pstrIndObjs);
    Q_INVOKABLE virtual void TrataErroTotalBM(qint16 pintIndice, const QString& pstrGabarito,
                                              const QString& pstrIndObjs);
    // Blinks the text of answer box nInd of the current array nTimes (0.4 s each).
    Q_INVOKABLE virtual void BlinkText(const QVariant& nText, qint16 nInd, qint16 nTimes);
    // Records the corrected answer of the current control; reads the lesson cursors the
    // corrector left on the answer and the option, and leaves rsRespostasAluno on the row.
    // All its rows are written in one transaction of the student database: a failure leaves
    // none of them.
    Q_INVOKABLE virtual void WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                                           bool pblnCopiouME = false, bool pblnAcertoParcial = false);
    // True when no option or answer print link of the student refers to the page any more.
    Q_INVOKABLE virtual bool DeletePage(const QVariant& CPagina);
    Q_INVOKABLE virtual void WriteDatabasePT(const QString& OpcaoCorreta, bool NaoExecCheckPT);
    // The key text with the student's name, in proper case, in place of the name placeholder.
    Q_INVOKABLE virtual QString VerificaConteudo(const QString& OpcaoCerta);
    // The maximum score of the section under rsSecoes: the lesson's fixed maximum, else for a
    // section scored by table its number of gradable answers, else 0.
    Q_INVOKABLE virtual qint16 VerificaPontosSecao();
    // For a typed box or gap text left waiting for the copy of its key when the student
    // leaves the screen: closes the try with no points and forces its correction, so that the
    // key is shown and recorded. False when nothing was done.
    Q_INVOKABLE virtual bool ExibeGabarito(qint16 IndiceConteudo);
    Q_INVOKABLE virtual bool JaFoiUsado(const QString& pstrTexto, const QString& pstrTipoCorrecao);
    // Puts the sound of the answer's first recorded option that is not a right one on that object
    // (pObjectToRead: the name of its control array).
    Q_INVOKABLE virtual void ColocaAudioOpcao(qint16 pintCodLicao, qint16 pintCodSecao, const QString& pstrTipoSecao,
                                              qint16 pintCodQuestao, qint16 pintCodBloco, qint16 pintCodExercicio,
                                              qint16 pintCodResposta, const QVariant& pObjectToRead,
                                              qint16 pIndexToRead);
    // Brings the sound icons of the screen shown into line with the answers' state and the
    // audio switch: done exercises sound, open ones do not (SomObjetosCorrecao.cpp).
    Q_INVOKABLE virtual void TrataObjetosAudio();
    Q_INVOKABLE virtual bool TemErro(qint16 pintCLicao, qint16 pintCSecao, const QString& pstrTpSecao,
                                     qint16 pintCQuestao, qint16 pintCBloco, qint16 pintCExercicio,
                                     qint16 pintCResposta);
    Q_INVOKABLE virtual void CompleteSection();
    Q_INVOKABLE virtual qint16 VerificaOpcoes(qint16 pintCodLicao, qint16 pintCodSecao, const QString& pstrTipoSecao,
                                              qint16 pintCodQuestao, qint16 pintCodBloco, qint16 pintCodExercicio,
                                              qint16 pintCodResposta, const QString& strQuebra);
    // Lines the typed answer (strRespostaDigitada) up with the key (RespGab), marks every
    // wrong or missing character "#" in vetCaracteresAlinhados, gives each error position a
    // code in vetCodigosErro and returns the number of errors. nInd is the answer box, whose
    // MaxLength may be raised so that the marked text fits.
    Q_INVOKABLE virtual qint16 ErrorsHandler(qint16 nInd, qint16 TamAlu, qint16 TamGab, qint16 nError);

    // What the analysis left, for the feedback and for tests.
    const std::array<qint16, 801>& codigosErro() const { return vetCodigosErro; }
    QString textoAlinhado() const { return strTextoAlinhado; }
    bool letraDobrada() const { return blnLetraDobrada; }
    bool omissao() const { return blnOmissao; }

    // The error code of one aligned character: 1 other character, 2 missing, 4 case only,
    // 5 accent, 6 punctuation.
    qint16 ComparaCaractere(const QString& text, const QString& find, bool omission) const;

    // Every pair of backquotes and every pair of apostrophes as one double quote.
    static QString ChangeToHaspas(const QString& text);

protected:
    // Correctors of the other correction modes, and the follow-up gap of a multiple-choice
    // answer (the right option written into it, the copy asked for, the copy checked).
    virtual void CorrigeColunas();
    virtual void CorrigeBancoPalavras();
    virtual void CorrigeEscritaBM(bool comPartesVazias);
    virtual void CorrigeEscrita();
    // Writes the option under rsOpcoes into the named answer object in place of the student's
    // word (a choice shows it over its answer boxes instead).
    virtual void EscreveOpcaoCorreta(const QString& nomeObjeto, int indiceObjeto);
    virtual void PedeCopiaOpcao();
    virtual void VerificaCopiaOpcao();

    // Plays the system's right or wrong sound and waits for its end; a missing file plays nothing.
    void TocaSomCorrecao(bool blnCerto);

    // The outcomes of a typed answer: right (or the copy of the key), and the feedback of a
    // partly right one.
    virtual void FinalizaCorrecaoEscrita(qint16 pintIndice, const QString& pstrGabarito, float psngPontos,
                                         float psngPercentual, const QString& pstrIndObjs);
    void MostraTextoCorrigido(int lacuna);
    void ColoreErrosCorrecao(int indice);
    // The letters of the box's first tamanho that its error codes colour, with their colours.
    QList<std::pair<int, OleColor>> letrasComErro(const QWidget* caixa, int indice, int tamanho) const;
    // The explanation: the message, then one line per error kind of the text, coloured.
    void MontaMsgErros(const QString& texto, const QString& mensagem);
    void CarregaOrdemConteudoResposta();
    bool ListaLacunasResposta(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R);
    void ClassificaErros();
    // The marked text of the last analysis, and its positions emptied.
    QString textoMarcado() const;
    void limpaAlinhados();

    // The message built by MontaMsgErros: its text and its formatted form, and what that
    // explanation showed (empty when rtfMsgRTF holds another's).
    QString rtfMsgText;
    QString rtfMsgRTF;
    QString explicacaoEscrita_;

    App& app_;
    CorrecaoHost& host_;

private:
    void mostraResultadoEscrita(const QString& mensagem);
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
    // The answer box of that index, which the correction of a typed answer needs: error 91 when
    // the screen has none.
    QWidget* caixaResposta(int indice) const;
    QWidget* atual() const;
    int ubound(const QString& array) const;
    int count(const QString& array) const;

    // The recorder: the student's content rows made on first need, the answer row, the options
    // chosen or typed and their print links. They read the lesson cursors the corrector left
    // on the answer and run inside the recorder's transaction.
    template <class F>
    void emTransacao(F&& escrita);
    void gravaResposta(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab, bool pblnCopiouME,
                       bool pblnAcertoParcial);
    void gravaPorModo(const QString& Correcao, const QString& OpcaoCorreta, bool pblnCopiouME);
    void gravaDigitada(bool certo, const QString& OpcaoCorreta, bool teste, bool livre);
    void GravaSecaoAluno();
    void GravaQuestaoAluno();
    void GravaBlocoAluno();
    void GravaExercicioAluno();
    void GravaRespostaAluno(const QString& gabarito);
    void GravaImpressaoResposta();
    void GravaOpcaoEscolhida(qint16 CodOpcao);
    void GravaOpcaoDigitada(const QString& pstrTextoOpcao);
    void TrocaOpcaoGravada(const QString& pstrNovoGabarito);
    void copiaImpressaoOpcao(const QVariantList& resposta, const QVariant& codOpcao);
    void novaOpcaoAluno(const db::Recordset& licao, const QString& conteudo);

    // The typed-answer correction.
    QString& status(int coluna, int linha);
    void fimEscrita();
    bool aindaMarcada(const QWidget* caixa);
    // Set while ExibeGabarito forces the correction of a box the student is leaving.
    bool forcandoGabarito_ = false;
    // Set while ExibeGabarito judges what the program, not the student, put in the item: the dots
    // that fill an empty gap line or box, or a box's try still showing its marks. That is no try
    // of the student's and is not recorded as one.
    bool textoDoPrograma_ = false;
    void mantemTentativa(QWidget* caixa);
    void corrigeTracejado();
    void erroTotalPrimeira(qint16 pintIndice, const QString& pstrGabarito);
    void erroTotalUltima(qint16 pintIndice, const QString& pstrGabarito);
    void descarregaMensagem();
    void caminhoOpcaoIP(int codOpcao);
    void abreProximaCaixa(const QList<int>& fechadas, int& proxima);
    void marcaCheck(bool acerto, int indice, float maximo, float pontos);
    // The error kinds and their colours, read once per screen.
    const gapcheck::ErrorKinds& tiposErro() const;
    void textoCaixa(QWidget* caixa, const QString& texto);
    QString mensagemGabarito(int numero);
    // The message that shows the key: the system message, then every alternative (several)
    // or the chosen one, each on its own line after "=> #" ("|=> #" for the later ones).
    QString listaAlternativas(int numero);
    // Whether an option of the choice whose follow-up box is IndiceConteudo is corrected.
    bool OpcoesCorrigidas(qint16& IndiceConteudo);

    QStringList vetAlternativas{QString()};     // the right options' texts, from 1
    bool blnVariasAlternativas = false;
    qint16 intAlternativaEscolhida = 0;
    QString strGabaritoEscolhido;
    QString strTextoMarcadoEscolhido;
    QString strTextoMarcadoAparado;
    std::array<qint16, 801> vetCodigosErro{};
    // How many positions of the analysis arrays the last analysis may have written: past them
    // every position is empty. All of them until the first analysis.
    int posicoesUsadas_ = 800;
    QString strTextoAlinhado;
    bool blnLetraDobrada = false;
    bool blnOmissao = false;
    QList<int> vetOrdemConteudoResposta{0};    // the screen's answer boxes in tab order, from 1

    // An answer over several gaps: its boxes, the right options split into parts (column 0
    // the option's code), the marked text and the error codes of each box against the option
    // chosen.
    QString strLacunasResposta;
    QStringList vetLacunas;
    QList<QStringList> vetPartesAlternativas{QStringList()};
    qint16 intAlternativaBM = 0;
    QList<QStringList> vetTextosLacunas{QStringList()};
    QList<std::array<qint16, 801>> vetCodigosErroBM;

    // The copy of a choice's right option into its follow-up boxes (CopiaOpcao.cpp): a box
    // opened for the copy, whether an answer fills several boxes, the longest text one of its
    // boxes may have to hold.
    void AbreProximaLacuna(const QString& nome, int indice, const QString& texto);
    bool TemVariosObjetos(const db::Recordset& opcao);
    qint16 VerificaObjetosResposta();
    bool blnPrimLacuna = false; // the next box opened for a copy is the first

    // The close of a timed test: each answer judged and recorded again, its key shown when its
    // item is on the screen, then the section closed and scored (FechamentoTeste.cpp).
    void gravaEmTransacao(const std::function<void()>& escrita);
    // The student's rows from the lesson down to the rsRespostas answer, made where missing;
    // the answer's row is returned in edit.
    db::Recordset& gravaNiveisAluno(const QString& gabarito);
    // The student's row of the keyed exercise, when there is one, marked corrected.
    void marcaExercicioCorrigido(const corr::Chave& k);
    void gravaRespostaPT(const QString& OpcaoCorreta, bool NaoExecCheckPT);
    bool OpcaoJaRespondida(int pintValor);
    void MarcaResultadoPT();
    void marcaCaixaLetraPT(QWidget* item, bool certo, const QVariant& dado);
    void marcaDestinoPT(QWidget* destino);
    void GuardaPosicaoAtual();
    void percorreQuestoesTeste();
    void atualizaPalavrasColunas();
    void CompletaResposta();
    void mostraChaveFechamento(const QString& nomeObjeto, int indice, bool livre, bool temCerta);
    void GravaRespostaCompletada(const QString& gabarito);
    void pontuaTesteFechado();
    // The current answer control, or nullptr when there is none.
    QWidget* atualOuNulo() const;
    // The correction mode of the current control, else the one the close set for the answer.
    QString modoAtual() const;

    qint16 intLicaoGuardada = 0, intSecaoGuardada = 0, intQuestaoGuardada = 0;
    QString strTipoSecaoGuardada;
    qint16 intBlocoGuardado = 0, intExercicioGuardado = 0;

    bool blnDDMuitasOrigens = false; // the word bank holds 5 words or more
    bool blnRespostaExistente = false; // the last answer recorded already had its student row
};

} // namespace pel
