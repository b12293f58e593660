#include "core/frmCaixa.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/PictureCache.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/FileDialogs.h"
#include "core/Languages.h"
#include "core/StudentFile.h"
#include "core/TrataErro.h"
#include "core/PassagemAoMenu.h"
#include "platform/Instance.h"
#include "platform/Paths.h"
#include "platform/Pointer.h"
#include "platform/Shutdown.h"
#include "widgets/PictureButton.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace pel {

namespace {

const QLatin1String kFormAtivo("FrmCaixa");
// The longest name and class the box keeps.
constexpr qsizetype kTamanhoNome = 14;
constexpr qsizetype kTamanhoTurma = 10;

// Inserts a text into a list in ascending order without case distinction, unless an entry
// equal to it (without case distinction) is there already. The box's own text stays as it
// was: adding to the list never types into the box.
void addSorted(QComboBox* box, const QString& text)
{
    int at = 0;
    for (; at < box->count(); ++at) {
        const int order = box->itemText(at).compare(text, Qt::CaseInsensitive);
        if (order == 0)
            return;
        if (order > 0)
            break;
    }
    const QString typed = box->currentText();
    const bool blocked = box->blockSignals(true);
    box->insertItem(at, text);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
    box->blockSignals(blocked);
}

} // namespace

frmCaixa::frmCaixa() : frmCaixa(BuiltAhead{}) { opened(); }

void frmCaixa::opened() { Form_Load(); }

frmCaixa::frmCaixa(BuiltAhead)
    : app_(App::current())
{
    setObjectName(formName());
    // The box draws its own title and buttons: no frame of the desktop's beside them.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(app_.geral.strTituloJanela);
    setFixedSize(twipsToPixels(QSize(5250, 3720)));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);

    Fundo = new QLabel(this);
    Fundo->setObjectName(QStringLiteral("Fundo"));
    Fundo->setGeometry(twipsToPixels(QRect(0, 0, 5250, 3750)));
    Fundo->setMouseTracking(true);
    Fundo->installEventFilter(this);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    const QRect places[2] = {QRect(1530, 1425, 3120, 315), QRect(1515, 2130, 3135, 315)};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("Entrada%1").arg(i));
        box->setEditable(true);
        box->setCompleter(nullptr); // the old box offered no completion while typing
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFont(font);
        box->setGeometry(twipsToPixels(places[i]));
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        connect(box, &QComboBox::editTextChanged, this, [this, i] { Entrada_Change(i); });
        connect(box, &QComboBox::activated, this, [this, i] { Entrada_Change(i); });
        Entrada[i] = box;
    }

    const QPoint buttonPlaces[2] = {QPoint(1035, 2655), QPoint(3150, 2655)};
    const QPoint labelPlaces[2] = {QPoint(1755, 210), QPoint(3270, 210)};
    for (int i = 0; i < 2; ++i) {
        auto* button = new PictureButton(this);
        button->setObjectName(QStringLiteral("ImageButton%1").arg(i));
        button->setGeometry(QRect(twipsToPixels(buttonPlaces[i]), twipsToPixels(QSize(1170, 1095))));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { ImageButton_Click(i); });
        ImageButton[i] = button;

        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("ButtonCaixa%1").arg(i));
        label->setGeometry(QRect(twipsToPixels(labelPlaces[i]), twipsToPixels(QSize(975, 615))));
        label->hide();
        ButtonCaixa[i] = label;
    }
    ImageButton[0]->setText(QStringLiteral("OK"));
    ImageButton[1]->setText(textIn(idioma(), "Sair", "Exit", "Salir"));
    // The load takes the background from the cache, which sees any change to its file; the
    // picture decoder comes up here too.
    try {
        cachedPicture(arquivoFundo());
    } catch (const Error&) {
    }
}

QString frmCaixa::idioma() const
{
    return app_.geral.strIdiomaMsg.isEmpty() ? app_.geral.strIdioma : app_.geral.strIdiomaMsg;
}

bool frmCaixa::ehSupervisor(const QString& nome) const
{
    return ucase(trimBlanks(nome)) == ucase(app_.settings.supervisorName);
}

void frmCaixa::Form_Load()
{
    ModGeral& g = app_.geral;
    if (anotherInstanceRunning(QStringLiteral("Pelmarin")))
        endProgram();
    PathImageCxID = g.PathImagemSistema + QStringLiteral("CAI_IDE\\");
    // blnPlacaSom is left as the opening's sound test set it just before this load: setting it
    // here would let the student switch audio on with no device to play it.
    blnListaPreenchida_ = false;
    blnEnterOcupado_ = false;
    if (g.blnSSBAtivo)
        return;
    g.strFormAtivo = kFormAtivo;
    if (g.strIdiomaLivro == u"ESP") {
        for (QComboBox* box : Entrada)
            box->move(110, box->y());
    }
    carregaFiguras();
    listaAlunos();
}

QString frmCaixa::arquivoFundo() const
{
    const ModGeral& g = app_.geral;
    return toHostPath(g.PathImagemSistema + QStringLiteral("CAI_IDE\\") + left(g.strIdiomaLivro, 1)
                      + QStringLiteral("CAI_IDE.jpg"));
}

void frmCaixa::carregaFiguras()
{
    const ModGeral& g = app_.geral;
    QString folder;
    try {
        folder = toHostPath(PathImageCxID);
    } catch (const Error&) {
        return; // no picture folder: the buttons show their texts
    }
    try {
        Fundo->setPixmap(QPixmap::fromImage(cachedPicture(arquivoFundo())));
        mapaFundo = HotSpotMap::load(toHostPath(PathImageCxID + QStringLiteral("CAI_IDE.HSP")));
    } catch (const Error&) {
    }
    ImageButton[0]->loadPictures(folder, QStringLiteral("OK"), QStringLiteral(".jpg"));
    ImageButton[1]->loadPictures(folder, g.strIdiomaLivro == u"ING" ? QStringLiteral("EX") : QStringLiteral("SAL"),
                                 QStringLiteral(".jpg"));
    for (int i = 0; i < 2; ++i) {
        NmButton[i] = ImageButton[i]->picture(PictureButton::Normal);
        UpButton[i] = ImageButton[i]->picture(PictureButton::MouseOver);
        DownButton[i] = ImageButton[i]->picture(PictureButton::Pressed);
    }
    // Loading resizes a button to its picture; the window's layout decides.
    const QPoint buttonPlaces[2] = {QPoint(1035, 2655), QPoint(3150, 2655)};
    for (int i = 0; i < 2; ++i)
        ImageButton[i]->setGeometry(QRect(twipsToPixels(buttonPlaces[i]), twipsToPixels(QSize(1170, 1095))));
}

void frmCaixa::listaAlunos()
{
    removeLeftoverFiles(app_.geral, app_.settings.studentDatabasePassword);
    alunos_ = listStudents(app_);
    for (const auto& [nome, turma] : std::as_const(alunos_)) {
        addSorted(Entrada[0], nome);
        addSorted(Entrada[1], turma);
    }
    blnListaPreenchida_ = !alunos_.isEmpty();
}

// ---- Typing ------------------------------------------------------------------------------

void frmCaixa::Entrada_Change(int index)
{
    QComboBox* box = Entrada[index];
    if (blnCaracterRejeitado_) {
        // The refused character was typed; take it back as the old box did, with a backspace.
        blnCaracterRejeitado_ = false;
        box->lineEdit()->backspace();
    }
    const QString text = box->currentText();
    if (index == 1) {
        // The class is the student's own from here on, typed or picked from the list.
        blnTurmaSugerida_ = false;
        blnSelecionaTurma_ = false;
        // Cut to the length in one step: a long paste cut a character at a time would call
        // this again for each character, deeper each time, until the stack ran out.
        if (text.size() > kTamanhoTurma)
            box->setEditText(text.left(kTamanhoTurma));
        return;
    }
    if (text.size() > kTamanhoNome) {
        box->setEditText(text.left(kTamanhoNome));
        return;
    }
    montaListaTurmas();
    Entrada[1]->setEditText(Entrada[0]->currentText().isEmpty() ? QString() : Entrada[1]->itemText(0));
    blnTurmaSugerida_ = !Entrada[1]->currentText().isEmpty();
}

void frmCaixa::montaListaTurmas()
{
    QComboBox* turmas = Entrada[1];
    const QString typed = turmas->currentText();
    const bool blocked = turmas->blockSignals(true);
    turmas->clear();
    turmas->setEditText(typed);
    turmas->blockSignals(blocked);
    if (!blnListaPreenchida_)
        return;
    const QString nome = Entrada[0]->currentText();
    for (int i = alunos_.size() - 1; i >= 0; --i)
        if (alunos_[i].first.startsWith(nome, Qt::CaseInsensitive))
            addSorted(turmas, alunos_[i].second);
}

void frmCaixa::Entrada_LostFocus(int index)
{
    Entrada[index]->setEditText(ucase(Entrada[index]->currentText()));
}

bool frmCaixa::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (watched == Fundo && event->type() == QEvent::MouseMove) {
            Fundo_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if ((watched == ImageButton[0] || watched == ImageButton[1]) && event->type() == QEvent::MouseMove) {
            // The background's hot spots follow the pointer over the buttons too. A button is the
            // background's sibling, not its child: the point goes through the window.
            if (app_.geral.strFormAtivo == kFormAtivo) {
                const auto at = mapBetween(static_cast<QWidget*>(watched), Fundo,
                                           static_cast<QMouseEvent*>(event)->position().toPoint());
                if (at)
                    QMetaObject::invokeMethod(this, [this, p = *at] { Fundo_MouseMove(p); }, Qt::QueuedConnection);
            }
        } else {
            // A combo box hands its keys and focus to its line edit directly, past the line edit's
            // filters; so both are watched, and either one sees an event.
            for (int i = 0; i < 2; ++i) {
                if (watched != Entrada[i] && watched != Entrada[i]->lineEdit())
                    continue;
                if (event->type() == QEvent::KeyRelease) {
                    // Key preview: the window's key-up sees the keys of the boxes first.
                    auto* key = static_cast<QKeyEvent*>(event);
                    if (!key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                        Form_KeyUp(13);
                        return true;
                    }
                } else if (event->type() == QEvent::KeyPress) {
                    const QString typed = static_cast<QKeyEvent*>(event)->text();
                    if (typed.size() == 1 && isRejectedCharacter(typed[0]))
                        blnCaracterRejeitado_ = true;
                } else if (event->type() == QEvent::FocusOut) {
                    blnSelecionaTurma_ = false;
                    Entrada_LostFocus(i);
                } else if (i == 1 && event->type() == QEvent::FocusIn) {
                    // Tab selects the class the name filled in, so typing replaces it; a click must
                    // too, or the typed class is appended to the suggested one ("5A5A") and a new,
                    // wrong record is offered. The click's own press places the cursor after the
                    // focus comes, so the selection waits for the release.
                    blnSelecionaTurma_ =
                        blnTurmaSugerida_ && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                } else if (i == 1 && event->type() == QEvent::MouseButtonRelease && blnSelecionaTurma_) {
                    blnSelecionaTurma_ = false;
                    if (!Entrada[1]->lineEdit()->hasSelectedText())
                        Entrada[1]->lineEdit()->selectAll();
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// ---- Buttons and keys --------------------------------------------------------------------

void frmCaixa::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        Form_KeyUp(event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? 13 : event->key());
    QWidget::keyReleaseEvent(event);
}

void frmCaixa::Form_KeyUp(int keyCode)
{
    if (keyCode != 13 || !isVisible() || blnEnterOcupado_)
        return;
    blnEnterOcupado_ = true;
    setCursor(Qt::WaitCursor);
    ImageButton_Click(0);
}

void frmCaixa::mostraSobre(int i, bool sobre)
{
    const QPixmap& figura = sobre ? UpButton[i] : NmButton[i];
    if (figura.isNull() || figura.cacheKey() == ImageButton[i]->picture(PictureButton::Normal).cacheKey())
        return;
    // The button's resting picture becomes the hover one while the pointer is over its hot
    // spot; its place stays.
    const QRect lugar = ImageButton[i]->geometry();
    ImageButton[i]->setPicture(PictureButton::Normal, figura);
    ImageButton[i]->setGeometry(lugar);
}

void frmCaixa::Fundo_MouseMove(const QPoint& pos)
{
    const QString spot = mapaFundo.hotSpotAt(pos);
    if (spot == u"0" || spot == u"1") {
        const int sobre = spot == u"0" ? 0 : 1;
        mostraSobre(1 - sobre, false);
        mostraSobre(sobre, true);
        if (app_.geral.strFormAtivo == kFormAtivo)
            ImageButton[sobre]->raise();
        Fundo->setCursor(Qt::PointingHandCursor);
    } else {
        mostraSobre(0, false);
        mostraSobre(1, false);
        Fundo->setCursor(Qt::ArrowCursor);
    }
}

void frmCaixa::Form_MouseMove(const QPoint& pos)
{
    const auto naFigura = mapBetween(this, Fundo, pos);
    const QString spot = naFigura ? mapaFundo.hotSpotAt(*naFigura) : QString();
    if (spot == u"0" || spot == u"1") {
        const int sobre = spot == u"0" ? 0 : 1;
        Fundo->lower();
        ImageButton[1 - sobre]->lower();
        mostraSobre(sobre, true);
        if (app_.geral.strFormAtivo == kFormAtivo)
            ImageButton[sobre]->raise();
    } else {
        for (PictureButton* button : ImageButton)
            button->stackUnder(Fundo);
    }
}

void frmCaixa::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void frmCaixa::closeEvent(QCloseEvent* event)
{
    // The box has no control box of its own; a close from the desktop is taken as its exit
    // button, so the program either asks and ends or the box stays. Never a hidden box that
    // leaves the program running without a window.
    event->ignore();
    if (isVisible() && isEnabled() && !blnClickOcupado_ && !blnEnterOcupado_)
        QMetaObject::invokeMethod(this, [this] { ButtonCaixa_Click(1); }, Qt::QueuedConnection);
}

void frmCaixa::ponteiros(Qt::CursorShape janela, Qt::CursorShape botoes)
{
    setCursor(janela);
    if (QWidget* abertura = app_.forms.find(QStringLiteral("frmAbertura")))
        abertura->setCursor(janela == Qt::PointingHandCursor ? Qt::ArrowCursor : janela);
    for (PictureButton* button : ImageButton)
        button->setCursor(botoes);
}

void frmCaixa::ButtonCaixa_Click(int index)
{
    if (blnClickOcupado_)
        return;
    blnClickOcupado_ = true;
    QPointer<frmCaixa> self(this);
    ponteiros(Qt::WaitCursor, Qt::WaitCursor);
    ButtonCaixa[1 - index]->setEnabled(false);
    ButtonCaixa[0]->setEnabled(true);
    ButtonCaixa[1]->setEnabled(true);

    const QString nome = trimBlanks(Entrada[0]->currentText());
    if (!nome.isEmpty() && !ehSupervisor(nome))
        app_.geral.blnModoSupervisor = false;

    if (index == 0) {
        AbreMenu();
    } else {
        ponteiros(Qt::ArrowCursor, Qt::PointingHandCursor);
        app_.geral.strFormAtivo = kFormAtivo;
        MostraMensagem(app_, QStringLiteral("173"), 4, 10, CatalogoSistema, 1);
        if (self && app_.mensagem.intRespostaMsg == 1) {
            ponteiros(Qt::WaitCursor, Qt::WaitCursor);
            if (app_.bd.dbLivro)
                app_.bd.dbLivro->Close();
            if (app_.bd.dbMensagens)
                app_.bd.dbMensagens->Close();
            FechaAjuda(this);
            doEvents();
            endProgram();
        }
    }
    if (self)
        blnClickOcupado_ = false;
}

// ---- Opening the student's database ------------------------------------------------------

void frmCaixa::avisa(const QString& texto)
{
    app_.geral.strFormAtivo = kFormAtivo;
    MostraMensagem(app_, texto, 1, 10, CatalogoSistema, 1);
}

void frmCaixa::fimSemEntrega()
{
    ponteiros(Qt::ArrowCursor, Qt::PointingHandCursor);
    blnEnterOcupado_ = false;
}

void frmCaixa::AbreMenu()
{
    ModGeral& g = app_.geral;
    QPointer<frmCaixa> self(this);
    setCursor(Qt::WaitCursor);
    // Only the case changes: the class list, which follows the name without case, stays, and
    // so does the class the student typed.
    for (QComboBox* box : Entrada) {
        const bool blocked = box->blockSignals(true);
        box->setEditText(ucase(box->currentText()));
        box->blockSignals(blocked);
    }
    doEvents();
    if (!self)
        return;

    const QString nome = trimBlanks(Entrada[0]->currentText());
    const QString turma = trimBlanks(Entrada[1]->currentText());
    if ((nome.isEmpty() || turma.isEmpty()) && !ehSupervisor(nome) && !g.blnModoSupervisor) {
        g.strFormAtivo = kFormAtivo;
        MostraMensagem(app_, QStringLiteral("171"), 1, 10, CatalogoSistema, 1);
        if (self)
            fimSemEntrega();
        return;
    }
    if (!g.blnModoSupervisor && !ehSupervisor(nome)) {
        // Name and class become part of a file name: the whole text is checked, typed or pasted.
        if (!isValidStudentText(nome) || !isValidStudentText(turma)
            || !isInStudentFolder(g, studentFilePath(g, nome, turma))) {
            avisa(PreencheMensagem(
                textIn(idioma(),
                       "O nome e a turma não podem ter os caracteres @, dois pontos seguidos nem caracteres de "
                       "controle, nem ser só pontos, e o nome não pode começar com um ponto. Corrija e tente de novo.",
                       "The name and the class cannot contain the characters @, two dots in a row or control "
                       "characters, nor be dots only, and the name cannot begin with a dot. Please correct them and "
                       "try again.",
                       "El nombre y el grupo no pueden tener los caracteres @, dos puntos seguidos ni caracteres "
                       "de control, ni ser solo puntos, y el nombre no puede empezar con un punto. Corrígelos e "
                       "inténtalo de nuevo."),
                {QStringLiteral("\" # & * / : < > ? \\ |")}));
            if (self)
                fimSemEntrega();
            return;
        }
    }
    if (!g.blnModoSupervisor) {
        g.strNomeAluno = nome;
        g.strTurma = turma;
    }

    if (ehSupervisor(g.strNomeAluno)) {
        g.blnModoSupervisor = true;
        ArquivosSupervisor();
    } else if (!abreBaseAluno()) {
        if (self)
            fimSemEntrega();
        return;
    }
    if (!self)
        return;

    if (g.blnModoSupervisor && !g.blnSupervisorReplay) {
        // No hand-over: the supervisor cancelled or chose no valid file.
        if (!isVisible()) {
            blnEnterOcupado_ = false;
            return;
        }
        if (QWidget* abertura = app_.forms.find(QStringLiteral("frmAbertura")))
            abertura->unsetCursor();
        fimSemEntrega();
        setCursor(Qt::PointingHandCursor);
        return;
    }

    // ==== Hand-over to the lesson menu ====================================================
    // The student's database is open and upgraded. Whoever showed this box takes the signal
    // to EntregaAoMenu (the opening window does), which loads the menu and unloads the box.
    fimSemEntrega();
    emit baseAlunoAberta();
}

void frmCaixa::EntregaAoMenu()
{
    qInfo().noquote() << "start: the student's database" << app_.geral.strArquivoBDAluno
                      << "is open; the lesson menu takes over";
    // The menu unloads this box on its way (with deleteLater, but the screen the resume opens may
    // run an event loop of its own that deletes it): nothing of the box is touched after.
    App& app = app_;
    app.passagemAoMenu->EntregaAoMenu(app);
}

// Compaction only tidies the file: without room for the copy the student works on the file as it
// is. A file found damaged, or one the student could not save into, goes no further.
void frmCaixa::compactaBaseAluno(const QString& arquivo, const QString& password)
{
    try {
        compactStudentFile(app_.geral, arquivo, password);
    } catch (const Error& e) {
        if (e.number() == 3343)
            throw;
        checkStudentFileWritable(arquivo);
        qWarning().noquote() << "identification: the student file is opened without compaction:" << e.text();
    }
}

// Compacts and opens the student's file, or creates it with the student's consent. False
// when nothing was opened (the student said no, or was told why it failed).
bool frmCaixa::abreBaseAluno()
{
    ModGeral& g = app_.geral;
    QPointer<frmCaixa> self(this);
    const QString password = app_.settings.studentDatabasePassword;
    auto falha = [&](const char* por, const char* ing, const char* esp, const QString& detalhe) {
        avisa(PreencheMensagem(textIn(idioma(), por, ing, esp), {g.strNomeAluno, g.strTurma, detalhe}));
        return false;
    };
    try {
        makeStudentFolder(g);
        g.strArquivoBDAluno = studentFilePath(g, g.strNomeAluno, g.strTurma);
        if (fileExists(g.strArquivoBDAluno)) {
            // A damaged file is told as damaged before its name is read.
            compactaBaseAluno(g.strArquivoBDAluno, password);
            // "ANN" of class "A7A" makes the file name of "ANNA" of class "7A": that file is hers.
            if (namesAnotherStudent(toHostPath(g.strArquivoBDAluno), password, g.strNomeAluno, g.strTurma)) {
                avisa(PreencheMensagem(
                    textIn(idioma(),
                           "O registro de @ na turma @ teria o mesmo arquivo que o registro de outro aluno, que não "
                           "foi aberto. Confira o seu nome e a sua turma ou peça ajuda ao professor.",
                           "The record of @ in class @ would have the same file as another student's record, which "
                           "was not opened. Please check your name and class, or ask your teacher.",
                           "El registro de @ en el grupo @ tendría el mismo archivo que el registro de otro alumno, "
                           "que no se abrió. Revisa tu nombre y tu grupo o pide ayuda al profesor."),
                    {g.strNomeAluno, g.strTurma}));
                return false;
            }
            openStudentFile(app_, g.strArquivoBDAluno);
            return true;
        }
    } catch (const Error& e) {
        return falha("Não foi possível abrir o registro de @ na turma @ (@). O arquivo ficou como estava.",
                     "The record of @ in class @ could not be opened (@). The file was left as it was.",
                     "No se pudo abrir el registro de @ en el grupo @ (@). El archivo quedó como estaba.",
                     e.text());
    }

    g.strFormAtivo = kFormAtivo;
    // Both markers are filled in one pass: a name that holds "@" is not filled again.
    const QString pergunta = PreencheMensagem(TextoMensagem(app_, 172, CatalogoSistema), {g.strNomeAluno, g.strTurma});
    MostraMensagem(app_, pergunta, 4, 10, CatalogoSistema, 1);
    if (!self || app_.mensagem.intRespostaMsg != 1)
        return false;

    try {
        if (!fileExists(studentTemplatePath(g))) {
            avisa(PreencheMensagem(
                textIn(idioma(), "O modelo dos registros de alunos não foi encontrado (@). Nenhum registro foi criado.",
                       "The template of the student records was not found (@). No record was created.",
                       "No se encontró el modelo de los registros de alumnos (@). No se creó ningún registro."),
                {studentTemplatePath(g)}));
            return false;
        }
        createStudentFile(app_, g.strArquivoBDAluno);
        doEvents();
        return true;
    } catch (const Error& e) {
        return falha("Não foi possível criar o registro de @ na turma @ (@).",
                     "The record of @ in class @ could not be created (@).",
                     "No se pudo crear el registro de @ en el grupo @ (@).", e.text());
    }
}

void frmCaixa::ArquivosSupervisor()
{
    ModGeral& g = app_.geral;
    QPointer<frmCaixa> self(this);
    g.blnSupervisorReplay = false;
    QString pasta;
    try {
        pasta = toHostPath(studentFolder(g));
    } catch (const Error&) {
    }
    const QString escolhido = escolheArquivo
                                  ? escolheArquivo(pasta)
                                  : chooseHostFile(g.strIdiomaMsg, this, g.strTituloJanela, pasta,
                                                   QStringLiteral("MDB (*.mdb *.MDB *.Mdb)"));
    if (!self)
        return;
    if (escolhido.isEmpty()) {
        g.blnSupervisorReplay = false;
        doEvents();
        return;
    }
    // Only a student file of this book, from the students' folder, is opened.
    const QFileInfo file(escolhido);
    const QString arquivo = studentFolder(g) + u'\\' + file.fileName();
    if (pasta.isEmpty() || file.absolutePath() != QFileInfo(pasta).absoluteFilePath()
        || !matchesPattern(file.fileName(), QStringLiteral("*") + g.strObra + g.strLivro + QStringLiteral(".MDB"))
        || !isStudentFileOfBook(file.absoluteFilePath(), app_.settings.studentDatabasePassword, g.strObra,
                                g.strLivro)) {
        avisa(PreencheMensagem(textIn(idioma(), "Escolha um registro de aluno deste livro na pasta @.",
                                      "Please choose a student record of this book in the folder @.",
                                      "Elige un registro de alumno de este libro en la carpeta @."),
                               {studentFolder(g)}));
        return;
    }
    try {
        g.strArquivoBDAluno = arquivo;
        if (blnBDAOpen)
            FechaTabelasAluno(app_);
        openStudentFile(app_, arquivo);
        blnBDAOpen = true;
        g.blnSupervisorReplay = true;
        AbreTabelasAluno(app_);
        g.blnMenuSupervisor = true;
    } catch (const Error&) {
        // As before: a file that fails to open ends the choice quietly.
    }
}

} // namespace pel
