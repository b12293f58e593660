#pragma once
// The score board's computations, without its window: the points of a section
// counted from the lesson and student databases, the text rules of every
// figure, the decision whether a test section may be printed, and the search
// for the first screen of the section with an answer still to give.
#include "database/Database.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

namespace pel {

class App;
class ModSSB;
class frmSSB;

// What these computations ask of the exercise player, the option-path walk,
// the score board window and the grade animation. The real windows implement
// it; without one, each request does nothing (and the walk finds no point).
class ServicosSSB {
public:
    virtual ~ServicosSSB() = default;
    // The player's ContaRespostas: sets sngPontosCorretos, sngTotalRespostas
    // and blnModoPontos of the module for the current section.
    virtual void ContaRespostas(ModSSB& ssb) = 0;
    // The walk of the option paths of a branching section: true when it
    // stopped at an answer, whose key it leaves in intQuestaoCaminho,
    // intBlocoCaminho, intExercicioCaminho and intRespostaCaminho.
    virtual bool PercorreCaminhos(ModSSB& ssb) = 0;
    // The board disables its first-pending button (ButtonSSB(4)) and shows its disabled picture.
    virtual void DesabilitaPrimeiraPendente() = 0;
    // A new grade animation (Performance) for a percentage of right points.
    virtual void ColocaAnimacao(double percentual) = 0;
};

// The five figures of a section: vetResultadoPT's columns 0 to 3 (4 repeats the total).
struct FigurasSecao {
    double total = 0;
    double corretos = 0;
    double errados = 0;
    double disponiveis = 0;
};

class ModSSB {
public:
    explicit ModSSB(App& app, ServicosSSB* servicos = nullptr);
    ~ModSSB();
    ModSSB(const ModSSB&) = delete;
    ModSSB& operator=(const ModSSB&) = delete;

    App& app;
    ServicosSSB* servicos;

    // The player's section and its points, as the player sets them.
    qint16 intLicaoAtual = 0;
    qint16 intSecaoAtual = 0;
    QString strTipoSecaoAtual;
    bool blnModoPontos = true;     // answers weigh their points (true) or count one each
    float sngPontosCorretos = 0;
    float sngTotalRespostas = 0;

    // Per section code (1 to 6): total, correct, wrong, available, total again.
    // Kept between score boards: a row not recomputed keeps its last figures.
    std::array<std::array<double, 7>, 5> vetResultadoPT{};
    double resultado(int coluna, int secao) const;

    bool blnResultadoTeste = false; // the last figures were computed for a test panel
    bool blnTesteFechado = false;   // the test section the board shows is closed
    qint16 intTelaAlvo = 0;         // screen of the first answer not given, 0 when none

    // The first pending screen of the current section and its question.
    qint16 intTelaPendente = 0;
    qint16 intQuestaoPendente = 0;
    int intVaziasBloco = 0; // missing answers met in the current block of a test

    // Where the option-path walk stopped.
    qint16 intQuestaoCaminho = 0;
    qint16 intBlocoCaminho = 0;
    qint16 intExercicioCaminho = 0;
    qint16 intRespostaCaminho = 0;

    // The grade chosen last: its animation (empty when none) and its comment message.
    QString strNomeAnimacao;
    qint16 intCodigoMsgAnimacao = 0;

    // Score table and test panel.
    bool blnRecalculaTabela = true; // the next table recomputes every row; the player's load sets it
    qint16 intSecaoTabela = 0;      // the section the table was last set up for
    qint16 intLinhaSelecionada = 0; // the table row of the current section, 0 until found
    qint16 intQtdLinhasSSB = 0;     // the table rows filled
    float sngTotalLicao = 0, sngCorretosLicao = 0, sngErradosLicao = 0, sngDisponiveisLicao = 0;
    qint16 intCorretasPT = 0;       // right answers of the test last counted answer by answer
    bool blnTabelaPT = false;       // the shown test is counted answer by answer (Secoes.Tabela)
    bool blnSemComentarioPT = false; // MostraResultadoPT leaves the comment strip alone

    // Shared flags of the player and the board (the player writes the first five).
    bool blnExerciciosFechados = false; // the board's menu button closed the player
    bool blnModoCaminhoIP = false;      // a branching section is walked along its path view
    bool blnSecaoHF = false;            // the current section is of kind "HF"
    bool blnTempoPTIniciado = false;    // a test time limit is on show
    bool blnCronometroPT = false;       // the student's test time is known or running
    bool blnRefazTelaPT = false;
    bool blnRedesenhaBarra = false;     // the player's toolbar is redrawn after a board command
    bool blnImpressaoDoSSB = false;
    bool blnProximaSecaoSSB = false;    // the board's next-section command runs the player's forward step
    bool blnTesteRecemFechado = false;  // a timed test was just closed: back reopens its first screen

    // The score board window while it is loaded; its labels are written only then.
    QPointer<frmSSB> janela;
    // Whether the board is the active screen (strFormAtivo "FrmSSB") and loaded.
    frmSSB* painelAtivo() const;

    std::unique_ptr<db::Recordset> rsRespostasLivroSecao;
    std::unique_ptr<db::Recordset> rsRespostasAlunoSecao;
    std::unique_ptr<db::Recordset> rsRespostasLivroSSB;
    std::unique_ptr<db::Recordset> rsRespostasAlunoSSB;
    std::unique_ptr<db::Recordset> rsRespostasPreenchemSSB;
    std::unique_ptr<db::Recordset> rsOpcoesPreenchemSSB;

    // Section points.
    void AbreRespostasSecao(int secao, const QString& tipo);
    void AbreRespostasSecaoSemFiltro(int secao, const QString& tipo);
    // The figures of the section from the two open answer recordsets, stored
    // in vetResultadoPT; the current section may get its grade animation.
    void CalculaPontosSecao(int secao);
    // The same figures without storing them or animating.
    FigurasSecao ContaPontosSecao(int secao);
    void ColocaAnimacaoSSB(double total, double corretos);

    // Practice-test results: answer by answer (Tabela True) and by points. They write the
    // board's test panel only while the board is the active screen.
    void CalculaResultadoPT(int secao);
    void CalculaPercentualPT();
    // The test panel of the editions scored on the board alone (book "CH", edition "Kandrilo").
    void MostraResultadoPT();
    // The answer-count boards of those editions: the lesson-menu sections together in one row,
    // or every other section in the row of its code (a practice test there gets the test panel).
    void MostraSSBSecao();
    void MostraSSBLicao();

    // The one entry to the score board from the player: the board chosen and filled, its
    // buttons set, the window placed over the player, message 237/238 for a running timed test.
    void MostraSSB();

    // Pending-search recordsets of the current section.
    void AbreRespostasAluno();
    void AbreRespostasAlunoTipo();
    void AbreRecordsetsRespostas();

    // Writes the student's PodeImprimir of the current section; true when printing is refused.
    // The refusal's message 105 is AvisaImpressaoRecusada, shown by the caller once what it
    // writes is committed: a box waits on the student.
    bool VerificaPodeImprimir();
    void AvisaImpressaoRecusada();

    void LocalizaTelaPendente();
    bool VerificaOrdenacao();

private:
    struct ChaveResposta {
        int questao = 0, bloco = 0, exercicio = 0, resposta = 0;
    };
    void abreRespostas(int secao, const QString& tipo, int filtro);
    void mostraContagem(bool porSecao);
    void mostraPontos(frmSSB& w, bool& fechada);
    void abrePendentes(bool comTipo, bool soPreenchidas);
    bool edicaoPorTipo() const;
    // The screen of an answer by the pending-search recordsets: 0 when neither links it.
    int telaResposta(const ChaveResposta& chave, int* questao = nullptr);
    // Sets the pending result from an answer's screen.
    void marcaPendente(const ChaveResposta& chave);
    int telaClone(const QString& tipo, const ChaveResposta& chave, int* questao = nullptr);
    void procuraPendente(bool teste);
    int contaRespostas(db::Database& database);

    bool blnAchouRespostaSSB = false; // the last screen search found an answer row
    std::unique_ptr<db::Recordset> cloneRespostas_;
    std::unique_ptr<db::Recordset> cloneOpcoes_;
};

// The book code as the lesson database writes it (Identificacao.Obra); empty without a row.
QString ObraLivro(App& app);
// A section name without the digits "0" to "9", trimmed at both ends.
QString TiraDigitos(const QString& nome);
// Whether the text holds a character other than "0" to "9"; false for "".
bool TemNaoNumerico(const QString& valor);
// The text cut before its first non-digit when the two characters after it are "00".
QString TiraZerosDecimais(const QString& valor);
// "75,00%" gives "75%": a text with a comma ending in "00%" loses its decimals.
QString FormataPercentual(const QString& texto);
// The number text of a figure: whole numbers plainly, others with two decimals
// unless those are zeros.
QString TextoNumeroSSB(double valor, const QLocale& locale = QLocale());
// The percentage text of correct of total: "0%" when there is nothing to count.
QString TextoPercentualSSB(double total, double corretos, const QLocale& locale = QLocale());

} // namespace pel
