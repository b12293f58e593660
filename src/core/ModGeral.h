#pragma once
// Shared module-level state of the student program: set mostly at start,
// read by every window. One instance lives in the App.
#include <QString>
#include <QStringList>

namespace pel {

struct ModGeral {
    // Start procedure
    QStringList vetParametros;          // the command line split at single blanks
    bool blnImprimeSemRestricao = false; // test sections may be printed before they are finished
    QString strNomeExe;                  // program file name, upper case, without extension
    QString PathInstalacao;              // install folder, no trailing backslash
    QString PathDados;                   // student data folder, ends in a backslash
    QString PathConteudo;                // content root (the disc drive in disc mode)
    bool blnModoCD = true;               // disc mode (true) or local mode
    QString strTituloJanela;             // title of every window of the program

    // Languages: of the messages (from the installation) and of the book.
    QString strIdioma;
    QString strIdiomaLivro;
    // The message language as the opening window copied it: the language of the button
    // pictures of system-catalogue boxes.
    QString strIdiomaMsg;
    // The book: its code and its part in two characters ("01").
    QString strObra;
    QString strLivro;
    // The supervisor opened a student's file: some steps are skipped.
    bool blnModoSupervisor = false;
    // The title of the program's plain boxes.
    QString strTituloProjeto = QStringLiteral("Kelu");

    // Start-up preparation
    bool blnVersaoBeta = false;
    bool blnAudioLigado = true;       // the opening window's sound test may switch it off
    QString strArquivoBDLivro;        // the lesson database's file name
    QString PathDadosComuns;          // local mode: "Dados Comuns" three levels above the book
    QString strProjeto;               // Identificacao.Projeto

    // Content folders; each ends in a backslash except PathAnimacaoSistema.
    QString PathImagemSistema, PathSomSistema, PathCaiMsg, PathTlaEcc, PathTlaVid, PathIcones, PathTlaSsb;
    QString PathHelp, PathAnimacaoSistema;
    QString PathImagemSistemaObra, PathTlaMnuObra, PathTlaSsbObra;
    QString PathSomLivro, PathImagemLivro, PathVideoLivro;
    // The book's audio by kind, set by the opening window.
    QString PathSomEx, PathSomSt, PathSomRt, PathSomSg, PathSomCl, PathSomPr, PathSomWa, PathSomDe, PathSomIe,
        PathSomVc, PathSomLw, PathSomFu, PathSomLc;

    // Restart from the lesson menu: the opening window hands over at once.
    bool blnMenuCarregado = false;

    // The name of the active screen, as the program sets it ("FrmMenu", "FrmExercicios", ...).
    QString strFormAtivo;

    // The student, as confirmed in the identification box (trimmed, upper case).
    QString strNomeAluno;
    QString strTurma;
    QString strArquivoBDAluno;          // Windows path of the open student database
    bool blnPlacaSom = true;            // a sound device: the opening's sound test keeps its result for the run
    bool blnMenuSupervisor = false;     // the supervisor opened a student's file from the box's dialog
    // The lesson menu's flag: the supervisor has a student's file open from the box's dialog.
    bool blnSupervisorReplay = false;
    bool blnRetomaExercicio = false;    // the resume offer reopens an exercise section
    bool blnSSBAtivo = false;           // the score board is active: the identification box's load stops early
};

} // namespace pel
