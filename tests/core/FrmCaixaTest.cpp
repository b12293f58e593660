// The identification box on real widgets offscreen, with a real message box, student files
// made from the sample course's template in a temporary drive tree, and the box's pictures
// as the course generator paints them.
#include "MessageBoxFixture.h"

#include "common/TempDir.h"
#include "core/StudentFile.h"
#include "core/frmCaixa.h"
#include "mkcourse/IdentificationPictures.h"
#include "mkcourse/StudentTemplate.h"
#include "platform/Shutdown.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>

#include <QRandomGenerator>
#include <csignal>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <sys/resource.h>

using namespace pel;

namespace {

// Plays a student or the supervisor at the identification box and checks the messages, the files
// on disk and the shared state in app. SetUp builds a drive tree with a writable C: and a disc D:
// holding the student template, then opens the message catalogue. A test usually makes student
// files with makeStudent, starts answerBoxes, loads the window with openBox and enters a name and
// class with confirm. The answering timer must be running before confirm, which does not return
// while a message box waits. TearDown stops that timer and closes the student's tables before the
// base class takes the rest down.
class FrmCaixaTest : public test::MessageBoxFixture {
protected:
    void SetUp() override
    {
        MessageBoxFixture::SetUp();
        // Each test takes the program's lock in a folder of its own.
        const QString run = tmp.mkdir("run");
        // Only the owner may enter the folder, as is the rule for XDG_RUNTIME_DIR.
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        // The end of the program has to reach the exit tests as a ProgramEnded exception; TearDown
        // undoes this with resetFinalStep.
        throwOnEnd();
        tmp.mkdir("d");
        tmp.write("d/IDIOMA.QEV", "POR"); // the disc stays in when the template goes
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(tmp.file("c"), tmp.file("d")));
        // The template carries the same password the tests later use to open a student file
        // directly.
        mkcourse::writeStudentTemplate(tmp.file("d/ALUNO.MDB"), password);
        const QList<QVariantList> system = {
            {171, "Digite o seu nome e a sua turma.", "POR"},
            {172, "Não há registro de @ na turma @. Deseja criar um novo registro?", "POR"},
        };
        for (const QVariantList& row : system)
            database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)", row);
        // The catalogue is opened after the rows are in, so messages 171 and 172 are there
        // whichever way it reads them.
        AbreCatalogo(app->msg, *database, "POR", "ING");
        ModGeral& g = app->geral;
        g.PathDados = QStringLiteral("C:\\KELU\\DADOS\\");
        g.PathConteudo = QStringLiteral("D:");
        g.PathImagemSistema = QStringLiteral("D:\\IMAGEM\\SISTEMA\\");
        g.blnModoCD = true;
        // The work and book codes end the name of a student file: ANA of class 3B gets
        // ANA3BCH03.MDB.
        g.strObra = QStringLiteral("CH");
        g.strLivro = QStringLiteral("03");
        g.strIdiomaLivro = QStringLiteral("POR");
        // Left empty so that a test can tell whether the box's load has run: the load sets it to
        // FrmCaixa.
        g.strFormAtivo.clear();
    }

    void TearDown() override
    {
        // The timer's callback uses app and the box on screen, so it must not fire while they are
        // taken down.
        poll.reset();
        if (app->bd.dbAluno)
            FechaTabelasAluno(*app);
        resetFinalStep();
        MessageBoxFixture::TearDown();
        DriveTable::instance().reload();
    }

    // Answers every message box as it shows: with the given buttons in order, then with 1.
    // onShown runs first, from inside the wait of the box.
    void answerBoxes(QList<int> answers = {}, std::function<void()> onShown = {})
    {
        // A second call replaces the timer, and with it the answers the first one had left.
        poll = std::make_unique<QTimer>();
        poll->setInterval(10);
        // The lambda is mutable because it uses up its own copy of the answers from one tick to
        // the next.
        QObject::connect(poll.get(), &QTimer::timeout, [this, answers, onShown]() mutable {
            frmMensagem* b = box();
            // The timer ticks every 10 ms, and a box already answered may still be on screen; a
            // reply other than 0 keeps it from being recorded and clicked twice.
            if (!b || !b->isVisible() || b->isUnloaded() || app->mensagem.intRespostaMsg != 0)
                return;
            shownTexts << b->MensagemRtf->text();
            if (onShown)
                onShown();
            // Answers count from 1 and buttons() from 0: {2, 1} presses buttons()[1] in the first
            // box, then buttons()[0] in the second and those that follow.
            const int button = answers.isEmpty() ? 1 : answers.takeFirst();
            QTest::mouseClick(b->buttons()[button - 1], Qt::LeftButton);
        });
        poll->start();
    }

    frmCaixa* openBox()
    {
        // The load runs here and reads the students, the language and the pictures, so whatever a
        // test wants shown must be in place before this call.
        auto* caixa = app->forms.load<frmCaixa>();
        caixa->show();
        return caixa;
    }

    // A student file as the box makes it, closed again.
    void makeStudent(const QString& nome, const QString& turma)
    {
        makeStudentFolder(app->geral);
        app->geral.strNomeAluno = nome;
        app->geral.strTurma = turma;
        createStudentFile(*app, studentFilePath(app->geral, nome, turma));
        FechaTabelasAluno(*app);
        // Cleared so that a name or class found in app later was put there by the box and not by
        // this helper.
        app->geral.strNomeAluno.clear();
        app->geral.strTurma.clear();
    }

    static void confirm(frmCaixa* caixa, const QString& nome, const QString& turma)
    {
        // The name goes in before the class, because a change of name can put a class of its own
        // choosing in the second field.
        caixa->Entrada[0]->setEditText(nome);
        caixa->Entrada[1]->setEditText(turma);
        // 13 is the code of the Enter key; the handler is called directly, so the outcome does not
        // depend on which widget has the focus.
        caixa->Form_KeyUp(13);
    }

    QString student(const QString& name) const { return tmp.file("c/KELU/DADOS/MDBKELU/" + name); }
    // The database files of the student folder (an open database has its journal beside it).
    QStringList studentFiles() const
    {
        // A folder that does not exist gives an empty list, so "nothing was created" holds whether
        // or not the folder was made.
        return QDir(tmp.file("c/KELU/DADOS/MDBKELU")).entryList({"*.MDB"}, QDir::Files);
    }
    static QStringList items(QComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    const QString password = QString::fromLatin1(kStudentDatabasePasswordDefault);
    std::unique_ptr<QTimer> poll;
};

} // namespace

TEST_F(FrmCaixaTest, ListsTheStudentsAndOffersTheClassesOfTheNameTyped)
{
    // Made out of order and with class 3B twice, so the lists below show both the sorting and that
    // a class is listed once.
    makeStudent("ANABELA", "5A");
    makeStudent("ANA", "3B");
    makeStudent("BRUNO", "3B");
    frmCaixa* caixa = openBox();
    EXPECT_EQ(app->geral.strFormAtivo, "FrmCaixa");
    EXPECT_EQ(items(caixa->Entrada[0]), (QStringList{"ANA", "ANABELA", "BRUNO"}));
    EXPECT_EQ(items(caixa->Entrada[1]), (QStringList{"3B", "5A"}));
    EXPECT_EQ(caixa->Entrada[0]->currentText(), "");

    QLineEdit* nome = caixa->Entrada[0]->lineEdit();
    // "an" begins both ANA and ANABELA whatever the case, so both their classes are offered and
    // the first is filled in. With "anab" only ANABELA is left, and the class changes from 3B to
    // 5A.
    QTest::keyClicks(nome, "an");
    EXPECT_EQ(items(caixa->Entrada[1]), (QStringList{"3B", "5A"}));
    EXPECT_EQ(caixa->Entrada[1]->currentText(), "3B");
    QTest::keyClicks(nome, "ab");
    EXPECT_EQ(items(caixa->Entrada[1]), (QStringList{"5A"}));
    EXPECT_EQ(caixa->Entrada[1]->currentText(), "5A");
    nome->clear();
    EXPECT_EQ(caixa->Entrada[1]->currentText(), "");
    // No student begins with Z, so there is no class to offer.
    QTest::keyClicks(nome, "Z");
    EXPECT_TRUE(items(caixa->Entrada[1]).isEmpty());
}

TEST_F(FrmCaixaTest, TheLoadKeepsTheResultOfTheOpeningsSoundTest)
{
    // The opening tests the sound device just before it loads the box.
    for (const bool placaSom : {false, true}) {
        app->geral.blnPlacaSom = placaSom;
        app->geral.blnAudioLigado = placaSom;
        openBox();
        EXPECT_EQ(app->geral.blnPlacaSom, placaSom);
        EXPECT_EQ(app->geral.blnAudioLigado, placaSom);
        app->forms.unload("frmCaixa");
        // An unloaded window is destroyed by a deferred delete. Sending that event here removes
        // the old box before the next turn loads another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmCaixaTest, TypingDropsRefusedCharactersAndKeepsTheLengths)
{
    frmCaixa* caixa = openBox();
    QLineEdit* nome = caixa->Entrada[0]->lineEdit();
    QLineEdit* turma = caixa->Entrada[1]->lineEdit();
    // Eleven refused characters stand between twelve letters. Twelve is under the limit of
    // fourteen, so only the filter can have shortened the text.
    QTest::keyClicks(nome, "a\"b#c&d*e/f:g<h>i?j\\k|l");
    EXPECT_EQ(nome->text(), "abcdefghijkl");
    nome->clear();
    // Sixteen letters are typed and the last two dropped; of the eleven digits typed for the class
    // below, ten stay.
    QTest::keyClicks(nome, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(nome->text(), "ABCDEFGHIJKLMN");
    QTest::keyClicks(turma, "12345678901");
    EXPECT_EQ(turma->text(), "1234567890");
    turma->clear();
    QTest::keyClicks(turma, "3b");
    // Leaving the field is what turns the class into capitals. The event is sent by hand, so no
    // real change of focus is needed.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(turma, &out);
    EXPECT_EQ(turma->text(), "3B");
}

TEST_F(FrmCaixaTest, ALongPasteIsCutToTheLengthInOneStep)
{
    frmCaixa* caixa = openBox();
    const QString longText(10000, u'W');
    for (int i = 0; i < 2; ++i) {
        QApplication::clipboard()->setText(longText);
        caixa->Entrada[i]->lineEdit()->clear();
        // A paste puts the text in without a key press for each character, so the limits must hold
        // here apart from the key filter: 14 for the name, 10 for the class.
        caixa->Entrada[i]->lineEdit()->paste();
    }
    EXPECT_EQ(caixa->Entrada[0]->currentText(), longText.left(14));
    EXPECT_EQ(caixa->Entrada[1]->currentText(), longText.left(10));
}

TEST_F(FrmCaixaTest, ANameOrClassMissingShowsMessage171AndOpensNothing)
{
    answerBoxes();
    frmCaixa* caixa = openBox();
    // The signal tells that a student's record has been opened, so its count must stay at 0 on
    // each refusal.
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    // A class of blanks alone counts as missing, like the empty name further down.
    confirm(caixa, "ANA", "  ");
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("Digite o seu nome"));
    confirm(caixa, "", "3B");
    EXPECT_EQ(shownTexts.size(), 2);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_TRUE(studentFiles().isEmpty());
    EXPECT_FALSE(app->bd.dbAluno);
}

TEST_F(FrmCaixaTest, ANewStudentIsCreatedFromTheTemplateOnlyWithConsent)
{
    // 2 declines the new record and 1 agrees to it, so the same entry is confirmed twice with
    // opposite results.
    answerBoxes({2, 1});
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    // Blanks at the ends are cut and letters made capitals before the question is asked: " ana "
    // and "3b" become ANA and 3B, in the message as well as in the file name.
    confirm(caixa, " ana ", "3b");
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("ANA na turma 3B")) << shownTexts[0].toStdString();
    EXPECT_TRUE(studentFiles().isEmpty());
    EXPECT_EQ(opened.count(), 0);

    confirm(caixa, " ana ", "3b");
    EXPECT_EQ(shownTexts.size(), 2);
    EXPECT_EQ(studentFiles(), QStringList{"ANA3BCH03.MDB"});
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(app->geral.strNomeAluno, "ANA");
    EXPECT_EQ(app->geral.strTurma, "3B");
    EXPECT_EQ(app->geral.strArquivoBDAluno, "C:\\KELU\\DADOS\\MDBKELU\\ANA3BCH03.MDB");
    ASSERT_TRUE(app->bd.dbAluno);
    EXPECT_TRUE(app->bd.dbAluno->isExclusive());
    // The template's identification row must be filled in, not joined by a second one, hence
    // exactly one record.
    auto rs = app->bd.dbAluno->OpenDynaset("SELECT * FROM Identificacao");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text("NomeAluno"), "ANA");
    EXPECT_EQ(rs->text("Turma"), "3B");
    EXPECT_EQ(rs->text("Obra"), "CH");
    EXPECT_EQ(rs->text("Livro"), "03");
    EXPECT_EQ(rs->text("IdiomaLivro"), "POR");
}

TEST_F(FrmCaixaTest, TheNewStudentQuestionShowsANameThatHoldsTheMarker)
{
    answerBoxes({2});
    frmCaixa* caixa = openBox();
    // The name holds the marker @ itself. Filling the markers one after another in the growing
    // text would turn "de @ na turma @" into "de A@B na turma @" and then "de A3BB na turma @".
    confirm(caixa, "A@B", "3B");
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("de A@B na turma 3B.")) << shownTexts[0].toStdString();
}

TEST_F(FrmCaixaTest, AnExistingStudentIsCompactedAndOpenedWithoutAQuestion)
{
    makeStudent("ANA", "3B");
    {
        auto file = db::Database::open(student("ANA3BCH03.MDB"), {true, false, password});
        // This row serves as a mark: finding it after the login shows that compacting kept the
        // student's work.
        file->Execute("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)", {2, "Dois"});
        // Closed before the box needs the file, which it opens for itself alone.
        file->Close();
    }
    answerBoxes();
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    confirm(caixa, "ANA", "3B");
    EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(' ').toStdString();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(studentFiles(), QStringList{"ANA3BCH03.MDB"}); // no TEMP.MDB left
    ASSERT_TRUE(app->bd.dbAluno);
    EXPECT_FALSE(app->bd.dbAluno->OpenDynaset("SELECT * FROM Licoes WHERE CodLicao = ?", {2})->Eof());
    EXPECT_EQ(app->bd.rsIdentificacaoAluno->text("NomeAluno"), "ANA");
}

TEST_F(FrmCaixaTest, AStudentWhoseFileCannotBeCompactedStillLogsIn)
{
    makeStudent("ANA", "3B");
    {
        auto file = db::Database::open(student("ANA3BCH03.MDB"), {true, false, password});
        file->Execute("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)", {2, "Dois"});
        file->Close();
    }
    // Read before the limit is set. A file that cannot be read gives an empty array, which fails
    // the size check further down.
    const QByteArray before = [&] {
        QFile f(student("ANA3BCH03.MDB"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    answerBoxes();
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    // A disk without room for the compacted copy: no file may grow past a few pages.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error the program can handle.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    confirm(caixa, "ANA", "3B");
    // Lifted before the checks, because a failed ASSERT leaves the test at once and the limit
    // would stay on the whole process.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    // A file of 8192 bytes or less could be copied under the limit, and the test would show
    // nothing about a failed compaction.
    ASSERT_GT(before.size(), 8192) << "the fixture must not fit under the limit";

    EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(' ').toStdString();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(studentFiles(), QStringList{"ANA3BCH03.MDB"});
    ASSERT_TRUE(app->bd.dbAluno);
    EXPECT_FALSE(app->bd.dbAluno->OpenDynaset("SELECT * FROM Licoes WHERE CodLicao = ?", {2})->Eof());
    EXPECT_EQ(app->bd.rsIdentificacaoAluno->text("NomeAluno"), "ANA");
}

// While it lives, the test writes only where the permissions let it, as a user other than root.
class SemPrivilegios {
public:
    SemPrivilegios()
    {
        // The process id 0 in the header means the calling thread; its present capabilities are
        // kept for the destructor.
        syscall(SYS_capget, &cabecalho_, salvo_);
        __user_cap_data_struct menos[2] = {salvo_[0], salvo_[1]};
        // Each capability is one bit in an array of 32-bit words: CAP_DAC_OVERRIDE is 1, so word
        // 0, bit 1. Only the effective set loses the bits; the permitted set keeps them, which is
        // what lets the destructor raise them again.
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            menos[cap / 32].effective &= ~(1u << (cap % 32));
        syscall(SYS_capset, &cabecalho_, menos);
    }
    ~SemPrivilegios() { syscall(SYS_capset, &cabecalho_, salvo_); }

private:
    // Version 3 of the interface passes 64 capabilities in two elements, hence the arrays of two.
    __user_cap_header_struct cabecalho_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct salvo_[2]{};
};

// A student folder that cannot be written (the database keeps its journal there) would fail every
// section later: the student is told at once why the record cannot be opened and stays in the box.
TEST_F(FrmCaixaTest, AStudentWhoseFolderCannotBeWrittenIsToldAtOnce)
{
    makeStudent("ANA", "3B");
    const QByteArray antes = test::fileBytes(student("ANA3BCH03.MDB"));
    const QString pasta = tmp.file("c/KELU/DADOS/MDBKELU");
    const auto leitura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    // Taken away only after makeStudent, which has to write in this folder.
    QFile::setPermissions(pasta, leitura);
    answerBoxes();
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    {
        // The inner block limits the loss of privileges to the login; they are back before the
        // folder's permissions are changed again.
        SemPrivilegios comoAluno;
        confirm(caixa, "ANA", "3B");
    }
    // Given back before the first ASSERT, which could leave the test with a folder whose files
    // cannot be deleted.
    QFile::setPermissions(pasta, leitura | QFile::WriteOwner);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("Não foi possível abrir o registro de ANA")) << shownTexts[0].toStdString();
    // The system's own reason is part of the message, so the student learns more than that the
    // opening failed.
    EXPECT_TRUE(shownTexts[0].contains("Permission denied")) << shownTexts[0].toStdString();
    EXPECT_EQ(test::fileBytes(student("ANA3BCH03.MDB")), antes);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_FALSE(app->bd.dbAluno);
}

TEST_F(FrmCaixaTest, ANameOrClassThatCouldNameAnotherPathIsRefusedWithAMessage)
{
    makeStudent("ANA", "3B");
    const QByteArray before = test::fileBytes(student("ANA3BCH03.MDB"));
    answerBoxes();
    frmCaixa* caixa = openBox();
    struct Case {
        const char* nome;
        const char* turma;
    };
    const Case pasted[] = {
        {"../ANA", "3B"}, {"..", "3B"}, {"A\\B", "3B"}, {"ANA\x01", "3B"}, {"ANA", "3B/.."}, {"C:ANA", "3B"},
        // A file name beginning with a dot is hidden: the student would be missing from the list.
        {".", "3B"},      {".ANA", "3B"}, {"ANA", "."},
    };
    for (const Case& c : pasted) {
        shownTexts.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(c.nome));
        caixa->Entrada[0]->lineEdit()->clear();
        caixa->Entrada[0]->lineEdit()->paste();
        caixa->Entrada[1]->setEditText(QString::fromUtf8(c.turma));
        caixa->Form_KeyUp(13);
        ASSERT_EQ(shownTexts.size(), 1) << c.nome << " " << c.turma;
        EXPECT_TRUE(shownTexts[0].contains("não podem ter os caracteres")) << shownTexts[0].toStdString();
    }
    // Typed: the dots pass the key filter, the whole text does not.
    shownTexts.clear();
    caixa->Entrada[0]->lineEdit()->clear();
    QTest::keyClicks(caixa->Entrada[0]->lineEdit(), "..");
    caixa->Entrada[1]->setEditText("3B");
    caixa->Form_KeyUp(13);
    EXPECT_EQ(shownTexts.size(), 1);

    // Hidden files are listed too, since a name such as ".ANA" would make one that studentFiles()
    // does not count.
    EXPECT_EQ(QDir(tmp.file("c/KELU/DADOS/MDBKELU")).entryList(QDir::Files | QDir::Hidden), QStringList{"ANA3BCH03.MDB"});
    EXPECT_EQ(test::fileBytes(student("ANA3BCH03.MDB")), before);
    EXPECT_TRUE(QDir(tmp.file("c/KELU")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(app->bd.dbAluno);
}

TEST_F(FrmCaixaTest, AMissingTemplateIsToldAndNothingIsCreated)
{
    QFile::remove(tmp.file("d/ALUNO.MDB"));
    // Two boxes come up: the question about a new record, answered yes, and then the message about
    // the template.
    answerBoxes({1, 1});
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    confirm(caixa, "ANA", "3B");
    ASSERT_EQ(shownTexts.size(), 2);
    EXPECT_TRUE(shownTexts[1].contains("modelo dos registros")) << shownTexts[1].toStdString();
    EXPECT_TRUE(shownTexts[1].contains("ALUNO.MDB")) << shownTexts[1].toStdString();
    EXPECT_TRUE(studentFiles().isEmpty());
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(FrmCaixaTest, ADiscTakenOutAfterTheStartIsToldAndAnExistingStudentStillOpens)
{
    makeStudent("ANA", "3B");
    const QByteArray before = test::fileBytes(student("ANA3BCH03.MDB"));
    // The whole tree of the disc goes, template and language file alike; an empty folder then
    // stands for the drive.
    QDir(tmp.file("d")).removeRecursively();
    QDir().mkpath(tmp.file("d")); // the drive is there, the disc is not
    answerBoxes({1, 1});
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);

    // A new student needs the template from the disc: the student is told, nothing is made.
    confirm(caixa, "BIA", "3B");
    ASSERT_EQ(shownTexts.size(), 2);
    EXPECT_TRUE(shownTexts[1].contains("BIA")) << shownTexts[1].toStdString();
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(studentFiles(), QStringList{"ANA3BCH03.MDB"});
    EXPECT_EQ(test::fileBytes(student("ANA3BCH03.MDB")), before);

    // A student whose file is on this machine goes on without the disc.
    confirm(caixa, "ANA", "3B");
    // The failed attempt for BIA must leave the box ready for another entry, and ANA's file on C:
    // is all this login needs.
    EXPECT_EQ(opened.count(), 1);
}

// A file that is not a student database, or one damaged inside with its size unchanged (it cannot
// even be tidied), is told and kept, and the student stays in the box.
TEST_F(FrmCaixaTest, AStudentFileThatIsNotADatabaseIsToldAndKept)
{
    // A student with much work done: the damage falls on pages of it, not on the tables' layout.
    makeStudent("RUI", "3B");
    // The size of a record without work marks where the added pages begin, so the damage can start
    // beyond it.
    const qsizetype vazio = test::fileBytes(student("RUI3BCH03.MDB")).size();
    {
        auto file = db::Database::open(student("RUI3BCH03.MDB"), {true, false, password});
        for (int i = 2; i < 1200; ++i)
            file->Execute("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)", {i, QString(40, QChar(u'a' + i % 26))});
        file->Close();
    }
    QByteArray damaged = test::fileBytes(student("RUI3BCH03.MDB"));
    // With 8192 bytes spared at each end of the added part, growth above 32768 leaves more than
    // 16384 bytes to damage. The 1198 titles of 40 letters alone come to 47920.
    ASSERT_GT(damaged.size(), vazio + 32768);
    // A fixed seed gives the same damage on each run.
    QRandomGenerator gerador(3);
    for (qsizetype i = vazio + 8192; i < damaged.size() - 8192; ++i)
        damaged[i] = char(gerador.bounded(256));
    // Removed so that ANA's file is the only one the folder should hold afterwards.
    QFile::remove(student("RUI3BCH03.MDB"));
    answerBoxes();
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    for (const QByteArray& junk : {QByteArray("a drawing saved under the wrong name"), damaged}) {
        SCOPED_TRACE(junk.size());
        shownTexts.clear();
        tmp.write("c/KELU/DADOS/MDBKELU/ANA3BCH03.MDB", junk);
        confirm(caixa, "ANA", "3B");
        ASSERT_EQ(shownTexts.size(), 1);
        EXPECT_TRUE(shownTexts[0].contains("Não foi possível abrir o registro de ANA")) << shownTexts[0].toStdString();
        EXPECT_EQ(test::fileBytes(student("ANA3BCH03.MDB")), junk);
        EXPECT_EQ(studentFiles(), QStringList{"ANA3BCH03.MDB"});
        EXPECT_EQ(opened.count(), 0);
        EXPECT_FALSE(app->bd.dbAluno);
    }
}

TEST_F(FrmCaixaTest, EnterPressedAgainWhileTheBoxWorksIsIgnored)
{
    frmCaixa* caixa = openBox();
    // The second Enter arrives while the first confirm is still waiting for its answer. Were it
    // accepted, another question would come up and be counted.
    answerBoxes({2}, [caixa] { caixa->Form_KeyUp(13); });
    confirm(caixa, "ANA", "3B");
    EXPECT_EQ(shownTexts.size(), 1);
    shownTexts.clear();
    // The list of answers is used up by now, so this question is answered with 1.
    caixa->Form_KeyUp(13); // free again once the first has finished
    EXPECT_EQ(shownTexts.size(), 1);
}

TEST_F(FrmCaixaTest, TheSupervisorChoosesOnlyAStudentFileOfThisBook)
{
    makeStudent("ANA", "3B");
    // The book's code goes into the file name, so BIA's record becomes BIA3BKE03.MDB, a file of
    // another book in the same folder.
    app->geral.strObra = "KE";
    makeStudent("BIA", "3B");
    app->geral.strObra = "CH";
    QDir().mkpath(tmp.file("elsewhere"));
    // The copy has the right name in the wrong folder, while BIA's file has the right folder and
    // the wrong book, so each condition is tested apart from the other.
    QFile::copy(student("ANA3BCH03.MDB"), tmp.file("elsewhere/ANA3BCH03.MDB"));

    answerBoxes();
    frmCaixa* caixa = openBox();
    QSignalSpy opened(caixa, &frmCaixa::baseAlunoAberta);
    QStringList startFolders;
    QString choice;
    // Stands in for the file dialog; an empty choice means that it was cancelled.
    caixa->escolheArquivo = [&](const QString& folder) {
        startFolders << folder;
        return choice;
    };

    confirm(caixa, "  kolbrandex ", ""); // cancelled
    ASSERT_EQ(startFolders.size(), 1);
    // Both paths are made canonical, so a different spelling of the same folder does not count as
    // a difference.
    EXPECT_EQ(QFileInfo(startFolders[0]).canonicalFilePath(), QFileInfo(tmp.file("c/KELU/DADOS/MDBKELU")).canonicalFilePath());
    // The name alone switches supervisor mode on, even with the dialog cancelled; the replay flag
    // waits for a valid file.
    EXPECT_TRUE(app->geral.blnModoSupervisor);
    EXPECT_FALSE(app->geral.blnSupervisorReplay);
    EXPECT_TRUE(shownTexts.isEmpty());

    for (const QString& wrong : {tmp.file("elsewhere/ANA3BCH03.MDB"), student("BIA3BKE03.MDB")}) {
        shownTexts.clear();
        choice = wrong;
        confirm(caixa, "KOLBRANDEX", "");
        ASSERT_EQ(shownTexts.size(), 1) << wrong.toStdString();
        EXPECT_TRUE(shownTexts[0].contains("Escolha um registro de aluno deste livro"));
        EXPECT_FALSE(app->bd.dbAluno);
    }
    EXPECT_EQ(opened.count(), 0);

    shownTexts.clear();
    choice = student("ANA3BCH03.MDB");
    confirm(caixa, "KOLBRANDEX", "");
    EXPECT_TRUE(shownTexts.isEmpty());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(app->geral.blnSupervisorReplay);
    EXPECT_TRUE(app->geral.blnMenuSupervisor);
    EXPECT_TRUE(caixa->blnBDAOpen);
    // The name entered stays the current one, although the record opened is ANA's.
    EXPECT_EQ(app->geral.strNomeAluno, "KOLBRANDEX");
    EXPECT_EQ(app->geral.strArquivoBDAluno, "C:\\KELU\\DADOS\\MDBKELU\\ANA3BCH03.MDB");
    ASSERT_TRUE(app->bd.dbAluno);
    EXPECT_TRUE(app->bd.rsSecoesAluno);
}

TEST_F(FrmCaixaTest, TheSupervisorNameIsASetting)
{
    app->settings.supervisorName = "OUTRO";
    answerBoxes();
    frmCaixa* caixa = openBox();
    int dialogs = 0;
    caixa->escolheArquivo = [&](const QString&) {
        ++dialogs;
        return QString();
    };
    // The name that works by default is now an ordinary one, so the missing class brings up a
    // message instead of the dialog.
    confirm(caixa, "KOLBRANDEX", "");
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(shownTexts.size(), 1); // an ordinary name without a class
    confirm(caixa, "outro", "");
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FrmCaixaTest, PicturesAndHotSpotsOfTheGeneratedCourse)
{
    // The pictures must be on the disc before the box loads, since the load is what reads them.
    ASSERT_TRUE(mkcourse::writeIdentificationPictures(tmp.file("d")));
    frmCaixa* caixa = openBox();
    EXPECT_EQ(caixa->PathImageCxID, "D:\\IMAGEM\\SISTEMA\\CAI_IDE\\");
    ASSERT_FALSE(caixa->Fundo->pixmap().isNull());
    EXPECT_EQ(caixa->Fundo->pixmap().size(), QSize(350, 250));
    EXPECT_FALSE(caixa->ImageButton[0]->showsText());
    EXPECT_FALSE(caixa->ImageButton[1]->showsText());
    const QString folder = tmp.file("d/IMAGEM/SISTEMA/CAI_IDE/");
    // The language of the book picks the exit button's picture: SAL_NM for POR here, EX_NM for ING
    // after the second load.
    EXPECT_EQ(caixa->ImageButton[1]->picture(PictureButton::Normal).toImage(), QImage(folder + "SAL_NM.jpg"));

    // The map's areas are the buttons' places.
    ASSERT_EQ(caixa->mapaFundo.areas().size(), 2);
    // A hot spot is named after its button's index, so the centre of button 1 must answer "1".
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(caixa->mapaFundo.hotSpotAt(caixa->ImageButton[i]->geometry().center()), QString::number(i));
    caixa->Fundo_MouseMove(caixa->ImageButton[1]->geometry().center());
    EXPECT_EQ(caixa->Fundo->cursor().shape(), Qt::PointingHandCursor);
    caixa->Fundo_MouseMove({5, 5});
    EXPECT_EQ(caixa->Fundo->cursor().shape(), Qt::ArrowCursor);

    app->forms.unload("frmCaixa");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The box takes the language when it loads, so the old one has to be gone before this change
    // can show.
    app->geral.strIdiomaLivro = "ING";
    caixa = openBox();
    EXPECT_EQ(caixa->ImageButton[1]->picture(PictureButton::Normal).toImage(), QImage(folder + "EX_NM.jpg"));
    for (const char* letter : {"P", "I", "E"})
        EXPECT_TRUE(QFileInfo::exists(folder + letter + "CAI_IDE.jpg")) << letter;
}

TEST_F(FrmCaixaTest, ABoxBuiltAheadLoadsWhenTakenAndShowsWhatAFreshBoxShows)
{
    ASSERT_TRUE(mkcourse::writeIdentificationPictures(tmp.file("d")));
    makeStudent("ANA", "5A");
    const auto built = [this] {
        // The building is left to the event loop, hence the processEvents that follows.
        app->forms.buildAhead<frmCaixa>();
        QCoreApplication::processEvents();
    };
    built();
    // Built, but not open: its load has not run.
    EXPECT_FALSE(app->forms.isLoaded("frmCaixa"));
    EXPECT_TRUE(app->geral.strFormAtivo.isEmpty());

    // What changes before the box is taken shows in it: a new student, another background.
    makeStudent("BRUNO", "3B");
    const QString fundo = tmp.file("d/IMAGEM/SISTEMA/CAI_IDE/PCAI_IDE.jpg");
    QImage outro(350, 250, QImage::Format_RGB32);
    outro.fill(Qt::darkGreen);
    // JPEG changes pixels slightly, so the box is later compared with this file read back and not
    // with the image in memory.
    ASSERT_TRUE(outro.save(fundo, "JPG"));
    frmCaixa* ahead = openBox();
    EXPECT_EQ(app->geral.strFormAtivo, "FrmCaixa");
    EXPECT_EQ(items(ahead->Entrada[0]), (QStringList{"ANA", "BRUNO"}));
    EXPECT_EQ(ahead->Fundo->pixmap().toImage(), QImage(fundo).convertToFormat(QImage::Format_RGB32));
    // The picture and the names are copied now, because the box is destroyed before the fresh one
    // is made.
    const QImage aheadShows = ahead->grab().toImage();
    const QStringList aheadNames = items(ahead->Entrada[0]);
    app->forms.unload("frmCaixa");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With nothing built ahead, the box is made on the spot and looks the same.
    frmCaixa* fresh = openBox();
    EXPECT_EQ(fresh->grab().toImage(), aheadShows);
    EXPECT_EQ(items(fresh->Entrada[0]), aheadNames);
}

TEST_F(FrmCaixaTest, APointerOverAButtonDrivesTheBackgroundsHotSpotsWithoutACrash)
{
    ASSERT_TRUE(mkcourse::writeIdentificationPictures(tmp.file("d")));
    frmCaixa* caixa = openBox();
    ASSERT_EQ(app->geral.strFormAtivo, "FrmCaixa");
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(caixa->UpButton[i].isNull());
        // With equal pictures the hover checks below would pass even if nothing had changed.
        ASSERT_NE(caixa->UpButton[i].toImage(), caixa->NmButton[i].toImage());
    }
    // Hovering replaces the picture in the Normal slot, so this slot tells which of the two a
    // button shows.
    auto normal = [&](int i) { return caixa->ImageButton[i]->picture(PictureButton::Normal).toImage(); };
    // Where each widget stands among its siblings, the topmost last.
    auto place = [&](QWidget* w) { return caixa->children().indexOf(w); };

    // A move over a button reaches the background's tracking through the window: the button
    // shows its hover picture and comes to the front, the other shows its normal one.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QPoint centre = caixa->ImageButton[i]->rect().center();
        // The event goes to the button, with its own local point and the matching global one, so
        // the window has to carry the position over to the background by itself.
        QMouseEvent move(QEvent::MouseMove, centre, caixa->ImageButton[i]->mapToGlobal(centre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caixa->ImageButton[i], &move);
        QCoreApplication::processEvents();
        EXPECT_EQ(normal(i), caixa->UpButton[i].toImage());
        EXPECT_EQ(normal(1 - i), caixa->NmButton[1 - i].toImage());
        // Raising a widget moves it to the end of its parent's children and lowering moves it to
        // the start, so a higher index means further in front.
        EXPECT_GT(place(caixa->ImageButton[i]), place(caixa->ImageButton[1 - i]));
        // The change of picture must not resize the button, or it would no longer cover its hot
        // spot.
        EXPECT_EQ(caixa->ImageButton[i]->geometry().size(), QSize(78, 73));
    }
    // Off the hot spots both buttons rest.
    caixa->Fundo_MouseMove({5, 5});
    EXPECT_EQ(normal(0), caixa->NmButton[0].toImage());
    EXPECT_EQ(normal(1), caixa->NmButton[1].toImage());

    // The window's own move: the button under the pointer in front, the background and the
    // other button behind; elsewhere both buttons behind the background.
    caixa->Form_MouseMove(caixa->ImageButton[0]->geometry().center());
    EXPECT_EQ(normal(0), caixa->UpButton[0].toImage());
    EXPECT_LT(place(caixa->ImageButton[1]), place(caixa->Fundo));
    EXPECT_GT(place(caixa->ImageButton[0]), place(caixa->Fundo));
    caixa->Form_MouseMove({5, 5});
    EXPECT_LT(place(caixa->ImageButton[0]), place(caixa->Fundo));
    EXPECT_LT(place(caixa->ImageButton[1]), place(caixa->Fundo));
    // Behind the background, a button comes back to the front when the pointer reaches its spot.
    caixa->Fundo_MouseMove(caixa->ImageButton[1]->geometry().center());
    EXPECT_GT(place(caixa->ImageButton[1]), place(caixa->Fundo));
}

TEST_F(FrmCaixaTest, AClosingFromTheDesktopAsksTheExitQuestion)
{
    answerBoxes({2, 1});
    frmCaixa* caixa = openBox();
    // No: the box stays, shown.
    caixa->close();
    // Closing only queues the exit question. Delivering the queued calls here brings it up, and
    // this line returns once it is answered.
    QCoreApplication::sendPostedEvents(caixa, QEvent::MetaCall);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("Deseja mesmo sair"));
    EXPECT_TRUE(caixa->isVisible());
    // Yes: the program ends.
    caixa->close();
    // The answer yes ends the program from inside the queued call, so the exception comes out of
    // the delivery and not out of close().
    EXPECT_THROW(QCoreApplication::sendPostedEvents(caixa, QEvent::MetaCall), ProgramEnded);
    EXPECT_EQ(shownTexts.size(), 2);
}

TEST_F(FrmCaixaTest, WithoutPicturesTheButtonsShowTheirWords)
{
    // No pictures were written for this test, so the buttons fall back on words in the book's
    // language and the background has no hot spots.
    frmCaixa* caixa = openBox();
    EXPECT_TRUE(caixa->ImageButton[0]->showsText());
    EXPECT_EQ(caixa->ImageButton[0]->text(), "OK");
    EXPECT_EQ(caixa->ImageButton[1]->text(), "Sair");
    EXPECT_TRUE(caixa->mapaFundo.isEmpty());
}

TEST_F(FrmCaixaTest, ExitAsksFirstAndEndsOnYes)
{
    answerBoxes({2, 1});
    frmCaixa* caixa = openBox();
    // Button 1 is the exit. The first answer is no, so the call returns and the same box can be
    // asked again; the second answer ends the program.
    caixa->ButtonCaixa_Click(1);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("Deseja mesmo sair"));
    EXPECT_THROW(caixa->ButtonCaixa_Click(1), ProgramEnded);
}
