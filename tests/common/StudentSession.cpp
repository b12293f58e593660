/*
 * Drives the whole program in-process the way a student would: it lays out a course disc and an
 * installation in temporary folders, starts the program on them, and sends clicks and keys to its
 * windows. The course is written once by escreveCurso and shared by the suite as drive D:, while
 * SetUp writes a fresh C: and a fresh App for each test. The navigation helpers build on one
 * another: entra runs abrePrograma and identifica, then escolheLicao, escolheGrupo and
 * escolheSecao walk the menu's three columns to the exercise player, and abreSecao chains them
 * all. Helpers that return a window give null when it did not come up, so callers test the result
 * before going on.
 */
#include "common/StudentSession.h"
#include "common/SampleDisc.h"

#include "CourseWriter.h"
#include "HelpFiles.h"
#include "MediaFiles.h"
#include "MessageContent.h"
#include "SystemFolder.h"

#include "base/Wait.h"
#include "core/Form1.h"
#include "core/PlainBox.h"
#include "core/frmAbertura.h"
#include "core/frmCaixa.h"
#include "database/Database.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "widgets/FxControls.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "platform/Drives.h"
#include "platform/Shutdown.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

namespace pel::test {

namespace {

// Carriage returns and line feeds become blanks and simplified() then joins runs of blanks, so
// "Present\r\nsimple" reads "Present simple". Captions pass through here before they are compared,
// so the text a test looks for must have single blanks and no breaks.
QString semQuebras(const QString& legenda)
{
    QString texto = legenda;
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto.simplified();
}

// The Qt key of an old virtual-key code.
Qt::Key teclaQt(int codigo)
{
    // The function keys are consecutive in both numberings: 116 gives Key_F1 + 4, which is F5.
    if (codigo >= 112 && codigo <= 135)
        return Qt::Key(Qt::Key_F1 + (codigo - 112));
    switch (codigo) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 46: return Qt::Key_Delete;
    default: return Qt::Key(codigo); // blank, digits and capital letters share their codes
    }
}

// Sends the event straight to w, whatever lies under the pointer. botao is the button that caused
// the event and seguros the ones held afterwards: a press has the left button in both, a move has
// it in seguros alone, a release in botao alone.
void enviaRato(QWidget* w, QEvent::Type tipo, QPoint global, Qt::MouseButton botao, Qt::MouseButtons seguros)
{
    const QPointF local = w->mapFromGlobal(QPointF(global));
    QMouseEvent e(tipo, local, QPointF(global), botao, seguros, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Copies the files and folders under origem into destino, which exists.
bool copiaPasta(const QString& origem, const QString& destino)
{
    const QDir raiz(origem);
    // Hidden entries need their own flag, or the copy would leave them out without an error.
    QDirIterator it(origem, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo item = it.nextFileInfo();
        const QString alvo = destino + QLatin1Char('/') + raiz.relativeFilePath(item.filePath());
        // mkpath also succeeds on a folder that is already there, but QFile::copy never
        // overwrites: a file already present in destino makes the whole copy fail. The first
        // failure stops it, leaving what was copied so far.
        if (item.isDir() ? !QDir().mkpath(alvo) : !QFile::copy(item.filePath(), alvo))
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- course and run

void StudentSession::escreveCurso(const QString& idioma)
{
    // Kept for SetUp, which writes the installation and its message database in the language of
    // the disc.
    idiomaCurso = idioma;
    curso = new TempDir;
    const QString d = curso->mkdir(QStringLiteral("d"));
    const QString pronto = QStringLiteral(PEL_SAMPLE_DISCS "/") + idioma;
    // A ready-made disc is recognised by its IDIOMA.QEV and copied, so a test can alter its own
    // copy; without one the disc is generated in place.
    if (QFileInfo::exists(pronto + QStringLiteral("/IDIOMA.QEV")))
        ASSERT_TRUE(copiaPasta(pronto, d)) << qPrintable(pronto);
    else
        ASSERT_TRUE(writeSampleDisc(d, idioma));
}

// Puts the sounds on the shared disc, so escreveCurso must have run. Each tone gets its own pitch
// so that a recording tells them apart: from 440 Hz in steps of 110, three tones sound at 440, 550
// and 660 Hz. The pitch advances even when a file fails, so the later tones keep theirs.
void StudentSession::poeTons(const QList<Tom>& tons, int primeiroHz, int passoHz)
{
    const QString d = curso->file(QStringLiteral("d"));
    int hz = primeiroHz;
    for (const Tom& t : tons) {
        EXPECT_TRUE(media::makeToneMp3(t.ms, d + "/" + QString::fromLatin1(t.arquivo), hz)) << t.arquivo;
        hz += passoHz;
    }
}

void StudentSession::TearDownTestSuite()
{
    delete curso;
    // Cleared so that a later suite in the same process does not find a deleted folder.
    curso = nullptr;
}

void StudentSession::SetUp()
{
    // The installation on this test's C: drive, as the installer leaves it for a disc course.
    const QString c = tmp.mkdir(QStringLiteral("c"));
    // The installation must be complete and the drives mapped before novoApp builds the program on
    // them.
    mkcourse::writeSystemFolder(c, QStringLiteral("D:"), idiomaCurso);
    mkcourse::makeFolder(c + "/KELU/DADOS");
    mkcourse::writeMessageDatabase(c + "/KELU/BancoMsg.Mdb", idiomaCurso);
    mkcourse::writeHelpDatabase(c + "/KELU/HELP/Help.mdb");
    // C: is this test's own folder, and D: is the suite's course marked as a CD-ROM drive.
    DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(c, curso->file(QStringLiteral("d"))));
    throwOnEnd();
    // The handler holds this fixture, so TearDown replaces it before the fixture goes away.
    setPlainBoxHandler([this](const QString& texto, const QString&) { caixasSimples << texto; });

    novoApp();
    // The pointer rests away from every control until a test moves it.
    QCursor::setPos(QPoint(0, 0));
}

void StudentSession::novoApp()
{
    AppSettings settings;
    settings.programName = QStringLiteral("PELMARIN");
    // The answerer takes a reference to the App, so the App comes first here and goes last in
    // reinicia and TearDown.
    app = std::make_unique<App>(settings);
    respostas_ = std::make_unique<BoxAnswerer>(*app);
}

// Closes the program and starts a new App over the same drives, so what the first run wrote to C:
// is there for the second. The old App is destroyed before novoApp, because assigning over it
// would build the new one while the old still lived.
void StudentSession::reinicia()
{
    respostas_.reset();
    app->forms.unloadAll();
    // Deferred deletes normally wait for an event loop; forcing them here destroys the windows
    // while the App they belong to still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    novoApp();
}

void StudentSession::TearDown()
{
    respostas_.reset();
    // The player is queued for deletion on its own, before the forms are unloaded; the forced
    // deferred deletes below then carry it out.
    if (frmExercicios* p = player())
        p->deleteLater();
    app->forms.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    setPlainBoxHandler({});
    resetFinalStep();
    DriveTable::instance().reload();
}

// Starts over within one test as a newly installed program: C: is deleted and rewritten, while the
// course on D: stays as it is. The program is torn down first so that it no longer works on the
// folder being removed.
void StudentSession::novaSessao()
{
    TearDown();
    ASSERT_TRUE(QDir(tmp.file(QStringLiteral("c"))).removeRecursively());
    SetUp();
}

// ---------------------------------------------------------------- start and identification

frmCaixa* StudentSession::abrePrograma()
{
    auto* inicio = app->forms.load<Form1>();
    // Form_Load is called directly, so a program that ends itself during the start arrives here as
    // an exception and becomes a test failure with the boxes it showed.
    try {
        inicio->Form_Load(*app);
    } catch (const ProgramEnded& fim) {
        ADD_FAILURE() << "the start ended the program (" << fim.exitCode << "): "
                      << caixasSimples.join(QStringLiteral(" | ")).toStdString();
        return nullptr;
    }
    app->forms.unload(Form1::formName());
    EXPECT_TRUE(caixasSimples.isEmpty()) << caixasSimples.join(QStringLiteral(" | ")).toStdString();

    frmAbertura* a = abertura();
    if (!a) {
        ADD_FAILURE() << "the opening window is not up";
        return nullptr;
    }
    // Copied into a local so that the window's callback holds the number and not the fixture. It
    // is set before the click, which lets the program go on past the opening.
    const int dispositivos = dispositivosSom;
    a->contaDispositivosSom = [dispositivos] { return dispositivos; };
    // The student skips the opening with a click on it.
    clica(a, QPoint(5, 5));
    if (!waitUntil([this] { return caixa() && caixa()->isVisible(); }, kEspera)) {
        ADD_FAILURE() << "the identification box did not come up";
        return nullptr;
    }
    return caixa();
}

// Fills the name (field 0) and the class (field 1), then clicks the box's first button. True means
// only that this was done, not that the program accepted the entry; identifica waits for that.
bool StudentSession::digitaIdentificacao(const QString& nome, const QString& turma, bool sobreOferta)
{
    frmCaixa* c = caixa();
    if (!c) {
        ADD_FAILURE() << "the identification box is not up";
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        QLineEdit* campo = c->Entrada[i]->lineEdit();
        campo->setFocus();
        // Empties the field first when the box already offers a text; otherwise the keys are added
        // to what the field holds.
        if (sobreOferta) {
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_Backspace);
        }
        QTest::keyClicks(campo, i == 0 ? nome : turma);
    }
    clica(c->ImageButton[0]);
    return true;
}

frmMenu* StudentSession::identifica(const QString& nome, const QString& turma)
{
    if (!digitaIdentificacao(nome, turma, false))
        return nullptr;
    // Being visible is not enough: the menu is ready once its Timer1 has stopped and the first
    // item of column 1 has a caption. Clicking earlier would meet a column still being filled.
    const bool pronto = waitUntil(
        [this] {
            const frmMenu* m = menu();
            return m && m->isVisible() && !m->Timer1.enabled() && !m->FXColuna01[1]->Caption().isEmpty();
        },
        kEspera);
    if (!pronto) {
        ADD_FAILURE() << "the lesson menu did not come up; boxes: "
                      << caixasMostradas().join(QStringLiteral(" | ")).toStdString();
        return nullptr;
    }
    return menu();
}

frmMenu* StudentSession::entra(const QString& nome, const QString& turma)
{
    return abrePrograma() ? identifica(nome, turma) : nullptr;
}

// ---------------------------------------------------------------- the lesson menu

FxLabel* StudentSession::itemMenu(int coluna, const QString& legenda) const
{
    // With no menu the loop does not run and the result is null. Items that are absent or have no
    // caption are passed over, and the first match wins.
    const frmMenu* m = menu();
    for (int i = 1; m && i <= 26; ++i) {
        FxLabel* item = m->itemColuna(coluna, i);
        if (item && !item->Caption().isEmpty() && semQuebras(item->Caption()) == legenda)
            return item;
    }
    return nullptr;
}

// Gives each captioned item as "caption|tag", which lets a failure message show what the column
// really held.
QStringList StudentSession::colunaMenu(int coluna) const
{
    QStringList itens;
    const frmMenu* m = menu();
    for (int i = 1; m && i <= 26; ++i) {
        FxLabel* item = m->itemColuna(coluna, i);
        if (item && !item->Caption().isEmpty())
            itens << semQuebras(item->Caption()) + "|" + item->Tag();
    }
    return itens;
}

bool StudentSession::esperaMenuLivre() const
{
    // The menu takes no click on its columns while its movie plays or while the command under way
    // holds it disabled, and on a busy machine the movie may still be playing when the menu's own
    // wait for it has given up: the student, like this, waits until the menu stands still.
    const QPointer<frmMenu> m(menu());
    // The QPointer turns null if the menu is destroyed during the wait, and that counts as free. A
    // false result therefore means the menu still exists, so the message below can read it.
    const bool livre = waitUntil([m] { return !m || (m->isEnabled() && !m->Flash->IsPlaying()); }, kEspera);
    if (!livre)
        ADD_FAILURE() << "the menu did not stand still: its movie at frame " << m->Flash->CurrentFrame()
                      << (m->Flash->IsPlaying() ? " playing" : " standing") << ", the menu "
                      << (m->isEnabled() ? "enabled" : "disabled");
    return livre;
}

void StudentSession::clicaMenu(FxLabel* item)
{
    ASSERT_TRUE(item) << "no such menu item";
    ASSERT_TRUE(esperaMenuLivre());
    ASSERT_TRUE(item->isVisible()) << semQuebras(item->Caption()).toStdString() << " is not shown";
    clica(item);
    // What the click set going: the movie plays on to its column (a window the click opened may
    // hold the menu disabled meanwhile).
    const QPointer<frmMenu> m(menu());
    // The result is left unchecked: if the movie is still playing, the next click's
    // esperaMenuLivre waits again and reports it.
    waitUntil([m] { return !m || !m->Flash->IsPlaying(); }, kEspera);
}

void StudentSession::escolheLicao(int licao)
{
    // The leading blank keeps lesson 1 from matching "Lesson 11", which ends in "1" but not in "
    // 1".
    const QString numero = QStringLiteral(" %1").arg(licao);
    for (int i = 1; menu() && i <= 26; ++i) {
        FxLabel* item = menu()->itemColuna(1, i);
        if (item && item->Tag() == u"Li" && semQuebras(item->Caption()).endsWith(numero))
            return clicaMenu(item);
    }
    FAIL() << "no lesson " << licao << " in column 1: " << colunaMenu(1).join(", ").toStdString();
}

void StudentSession::escolheGrupo(const QString& legenda)
{
    FxLabel* item = itemMenu(2, legenda);
    ASSERT_TRUE(item) << "no group \"" << legenda.toStdString() << "\" in column 2: "
                      << colunaMenu(2).join(", ").toStdString();
    clicaMenu(item);
}

frmExercicios* StudentSession::escolheSecao(int secao)
{
    // The tag is built from the program's current lesson, so a lesson must have been chosen first:
    // section 2 of lesson 3 is "EX/3/2".
    const QString tag = QStringLiteral("EX/%1/%2").arg(app->menu.CodLicaoAtual).arg(secao);
    FxLabel* item = nullptr;
    for (int i = 1; menu() && i <= 12 && !item; ++i)
        if (menu()->FXColuna03[i]->Tag() == tag && !menu()->FXColuna03[i]->Caption().isEmpty())
            item = menu()->FXColuna03[i];
    if (!item) {
        ADD_FAILURE() << "no section " << tag.toStdString() << " in column 3: " << colunaMenu(3).join(", ").toStdString();
        return nullptr;
    }
    if (!esperaMenuLivre())
        return nullptr;
    clica(item);
    // Waits for the player rather than for the menu's movie, as clicaMenu would. A timeout adds no
    // failure here: the result may be null, and the callers report it along with the boxes shown.
    waitUntil([this] { return player() && player()->isVisible(); }, kEspera);
    return player();
}

frmExercicios* StudentSession::reveProvaFechada(int licao, int secao)
{
    botaoBarra(13); // the menu
    // The old player must be gone first, or escolheSecao's wait would find it and return it as the
    // new one.
    if (!waitUntil([&] { return !player(); }, 5000)) {
        ADD_FAILURE() << "the player did not give way to the menu";
        return nullptr;
    }
    escolheLicao(licao);
    escolheGrupo(QStringLiteral("Exercises"));
    // Set before the click, since the box comes up while the section opens. This replaces any
    // queued answers, whereas respondeCaixa adds to them.
    respostas_->actions = {BoxAnswerer::choose(1)}; // view the corrected answers
    frmExercicios* p = escolheSecao(secao);
    EXPECT_TRUE(p) << caixasMostradas().join(QStringLiteral(" | ")).toStdString();
    return p;
}

frmExercicios* StudentSession::abreSecao(int licao, const QString& grupo, int secao)
{
    if (!entra())
        return nullptr;
    // A failed ASSERT in these void helpers leaves only the helper, so the steps after it still
    // run; the null player at the end is what tells the caller.
    escolheLicao(licao);
    escolheGrupo(grupo);
    frmExercicios* p = escolheSecao(secao);
    EXPECT_TRUE(p) << caixasMostradas().join(QStringLiteral(" | ")).toStdString();
    if (p) {
        // A box the opening showed is gone; the keyboard is back on the player, as a window
        // manager gives it back to the window under a closed box.
        QApplication::processEvents();
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p, kEspera));
    }
    return p;
}

// ---------------------------------------------------------------- the windows

frmMenu* StudentSession::menu() const { return app->forms.find<frmMenu>(); }
// The windows are looked up anew at each call, because reinicia and novaSessao replace the App and
// its forms.
frmCaixa* StudentSession::caixa() const { return app->forms.find<frmCaixa>(); }
frmAbertura* StudentSession::abertura() const { return app->forms.find<frmAbertura>(); }

frmExercicios* StudentSession::player() const { return app->forms.find<frmExercicios>(); }

frmSSB* StudentSession::placar() const { return app->forms.find<frmSSB>(); }

// ---------------------------------------------------------------- student input

void StudentSession::clica(QWidget* alvo, QPoint onde)
{
    ASSERT_TRUE(alvo);
    // QPoint(-1, -1) stands for the centre of the target.
    if (onde == QPoint(-1, -1))
        onde = alvo->rect().center();
    // QTest delivers the click to the widget it is given, so the innermost child under the point
    // is found first, as a real pointer would. The point is then mapped to it: (25, 15) on a
    // target whose child starts at (20, 10) is (5, 5) on the child.
    QWidget* sob = alvo->childAt(onde);
    QWidget* recebe = sob ? sob : alvo;
    QTest::mouseClick(recebe, Qt::LeftButton, {}, recebe->mapFrom(alvo, onde));
}

QPoint StudentSession::levaPonteiro(QWidget* janela, QWidget* alvo)
{
    return levaPonteiro(janela, alvo->mapTo(janela, alvo->rect().center()));
}

// Moves in nine points from the window's centre to fim, given in the window's coordinates, so that
// controls see the pointer travel and enter. janela must be a shown top-level window, as its
// windowHandle receives the moves.
QPoint StudentSession::levaPonteiro(QWidget* janela, QPoint fim)
{
    const QPoint inicio = janela->rect().center();
    constexpr int passos = 8;
    for (int i = 0; i <= passos; ++i) {
        // Multiplying before dividing makes the last step land exactly on fim. From (400, 300) to
        // (80, 60) the first step is (360, 270).
        const QPoint ponto = inicio + (fim - inicio) * i / passos;
        // Both are needed: setPos moves the cursor that code can query, and mouseMove delivers the
        // move event to the window.
        QCursor::setPos(janela->mapToGlobal(ponto));
        QTest::mouseMove(janela->windowHandle(), ponto);
    }
    return fim;
}

void StudentSession::clicaDuplo(QWidget* alvo)
{
    ASSERT_TRUE(alvo);
    const QPoint onde = alvo->rect().center();
    QWidget* sob = alvo->childAt(onde);
    QWidget* recebe = sob ? sob : alvo;
    QTest::mouseDClick(recebe, Qt::LeftButton, {}, recebe->mapFrom(alvo, onde));
}

void StudentSession::digita(Tracejado* item, int lacuna, const QString& texto)
{
    ASSERT_TRUE(item);
    // lacuna counts the item's gaps from 1 and is not the gap's own number: with gaps numbered 4
    // and 7, lacuna 2 is the box of gap 7.
    const QList<int> lacunas = item->gapNumbers();
    ASSERT_TRUE(lacuna >= 1 && lacuna <= lacunas.size()) << "the item has " << lacunas.size() << " gaps";
    GapBox* caixa = item->box(lacunas[lacuna - 1]);
    ASSERT_TRUE(caixa);
    clica(caixa);
    QTest::keyClicks(caixa, texto);
}

void StudentSession::digita(ConteudoResposta* item, const QString& texto)
{
    ASSERT_TRUE(item);
    clica(item->lacuna());
    QTest::keyClicks(item->lacuna(), texto);
}

void StudentSession::digita(TrueFalse* item, const QString& texto)
{
    ASSERT_TRUE(item);
    clica(item->answerBox());
    QTest::keyClicks(item->answerBox(), texto);
}

void StudentSession::arrasta(QWidget* origem, QWidget* destino)
{
    ASSERT_TRUE(origem && destino);
    const QPoint inicio = origem->mapToGlobal(origem->rect().center());
    // Both ends are fixed in global coordinates before the press, so the path stays the same even
    // if the drag moves origem.
    const QPoint fim = destino->mapToGlobal(destino->rect().center());
    // The control under the pointer takes the press and, holding the mouse, every move after it.
    QWidget* sob = origem->childAt(origem->rect().center());
    // A QPointer, because handling a move may destroy the control; the loop and the release then
    // stop instead of using a dead widget.
    QPointer<QWidget> pega = sob ? sob : origem;
    enviaRato(pega, QEvent::MouseButtonPress, inicio, Qt::LeftButton, Qt::LeftButton);
    constexpr int passos = 8;
    for (int i = 1; i <= passos && pega; ++i) {
        const QPoint ponto = inicio + (fim - inicio) * i / passos;
        enviaRato(pega, QEvent::MouseMove, ponto, Qt::NoButton, Qt::LeftButton);
        // Lets the program react to each move before the next one arrives.
        doEvents();
    }
    if (pega)
        enviaRato(pega, QEvent::MouseButtonRelease, fim, Qt::LeftButton, Qt::NoButton);
    doEvents();
}

void StudentSession::botaoBarra(int indice)
{
    frmExercicios* p = player();
    ASSERT_TRUE(p) << "no exercise player";
    ASSERT_TRUE(p->ImageButtonExercicios.exists(indice)) << "no toolbar button " << indice;
    clica(p->ImageButtonExercicios[indice]);
}

void StudentSession::tecla(int codigo, Qt::KeyboardModifiers modificadores)
{
    frmExercicios* p = player();
    ASSERT_TRUE(p) << "no exercise player";
    QWidget* foco = QApplication::focusWidget();
    // Keys go to the focused widget only when it is the player or lies inside it; with the focus
    // elsewhere or nowhere, the player itself gets them.
    QWidget* recebe = foco && (foco == p || p->isAncestorOf(foco)) ? foco : p;
    QTest::keyClick(recebe, teclaQt(codigo), modificadores);
}

// ---------------------------------------------------------------- boxes and the database

void StudentSession::respondeCaixa(int botao) { respostas_->actions << BoxAnswerer::press(botao); }

// Returns one map per record, keyed by field name, in the order of the query. An empty list can
// mean no rows or no open database, but the second also adds a failure.
QList<QVariantMap> StudentSession::linhasAluno(const QString& sql, const QVariantList& parametros) const
{
    QList<QVariantMap> linhas;
    if (!app->bd.dbAluno) {
        ADD_FAILURE() << "no student database is open";
        return linhas;
    }
    auto rs = app->bd.dbAluno->OpenDynaset(sql, parametros);
    const QStringList nomes = rs->fieldNames();
    for (; !rs->Eof(); rs->MoveNext()) {
        QVariantMap linha;
        for (const QString& nome : nomes)
            linha.insert(nome, rs->value(nome));
        linhas << linha;
    }
    return linhas;
}

bool StudentSession::placarAberto() const
{
    // The window being visible and the program's own flag must agree, so a scoreboard that is
    // merely loaded does not count as open.
    return placar() && placar()->isVisible() && app->geral.blnSSBAtivo;
}

// The text must match exactly, line breaks included, unlike the menu captions. When a word occurs
// twice, the first one is returned.
DragDropOrigem* palavraDoBanco(frmExercicios* p, const QString& texto)
{
    for (DragDropOrigem* w : elementos(p->objetos.DragDropOrigem))
        if (w->Texto() == texto)
            return w;
    ADD_FAILURE() << "no word " << texto.toStdString();
    return nullptr;
}

} // namespace pel::test
