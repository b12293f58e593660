/*
 * Shows help archives in windows of their own, keeping a shared list of the open ones so that a
 * file already on screen is reused. The show functions find or make a window, point its browser at
 * a topic and then present it. The browser keeps a borrowed pointer to the window's archive, and
 * every page, picture, style sheet and link is looked up in that archive by path. A file that
 * cannot be opened still gets a window, which shows the reason as plain text.
 */
#include "platform/HelpWindow.h"

#include "base/Error.h"
#include "platform/HelpArchive.h"
#include "platform/Shutdown.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

namespace pel {
namespace {

// The entries are guarded pointers: one turns null when its window is destroyed, so loops over the
// list test each before use.
QList<QPointer<HelpWindow>>& windows()
{
    static QList<QPointer<HelpWindow>> list;
    return list;
}

int nextHandle = 1;

QString canonical(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    // A missing file has an empty canonical path, which would make any two missing files compare
    // equal; the absolute path keeps them apart.
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed here, inside the archive; nothing is handed to other programs.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
}

// Returns false and leaves the shown page alone when there is no archive or it lacks the path.
bool HelpBrowser::showTopic(const QString& path, const QString& anchor)
{
    const QString found = archive_ ? archive_->find(path) : QString();
    if (found.isEmpty())
        return false;
    // Set before the source, because loading the page resolves its relative names through here(),
    // which is built from this path.
    topic_ = found;
    QUrl url = here();
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    setSource(url, QTextDocument::HtmlResource);
    return true;
}

QUrl HelpBrowser::here() const
{
    QUrl url;
    url.setScheme(QStringLiteral("help"));
    url.setPath(topic_);
    return url;
}

// Turns a link into an archive path and anchor. "ms-its:x.chm::/a.htm#b" becomes "help:/a.htm#b";
// "c.htm" followed from "/t/a.htm" becomes "/t/c.htm". Links of other schemes are dropped.
void HelpBrowser::follow(const QUrl& link)
{
    const QString text = link.toString();
    const int inside = text.indexOf(QLatin1String("::"));
    QUrl target;
    if (inside >= 0) // a link that names the archive first ("ms-its:x.chm::/a.htm")
        target = QUrl(QStringLiteral("help:") + text.mid(inside + 2));
    else if (link.scheme().isEmpty() || link.scheme() == QLatin1String("help"))
        target = here().resolved(link);
    else
        return;
    // A link within the topic on show only scrolls, without loading the page again.
    if (archive_ && archive_->find(target.path()) == topic_)
        scrollToAnchor(target.fragment());
    else
        showTopic(target.path(), target.fragment());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (!archive_)
        return {};
    // A relative name counts from the topic's folder: "../img/x.png" in "/t/a.htm" is
    // "/img/x.png".
    const QString found = archive_->find(name.isRelative() ? here().resolved(name).path() : name.path());
    if (found.isEmpty())
        return {};
    try {
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return archive_->readText(found);
        return archive_->read(found);
    } catch (const Error&) {
        return {};
    }
}

HelpWindow::HelpWindow(const QString& helpFile, const QString& failure)
    : QWidget(nullptr, Qt::Window), handle_(nextHandle++), helpFile_(helpFile),
      browser_(new HelpBrowser(this))
{
    // Closing also deletes the window, so a pointer handed out by the show functions is good only
    // until then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 480);
    QString reason = failure;
    // A reason given by the caller means the archive is not tried at all.
    if (reason.isEmpty()) {
        try {
            archive_ = std::make_unique<HelpArchive>(helpFile);
            browser_->setArchive(archive_.get());
        } catch (const Error& e) {
            reason = e.text();
        }
    }
    if (archive_) {
        setWindowTitle(archive_->title().isEmpty() ? QFileInfo(helpFile).fileName() : archive_->title());
    } else {
        // Both texts go in by one call, so a "%2" within the file's path is not taken for a
        // placeholder.
        failure_ = QStringLiteral("The help file could not be opened.\n\n%1\n\n%2").arg(helpFile, reason);
        setWindowTitle(QFileInfo(helpFile).fileName());
        browser_->setPlainText(failure_);
    }
    windows().append(this);
    addShutdownStep(QStringLiteral("help windows"), &HelpWindow::closeAll);
}

HelpWindow::~HelpWindow()
{
    // The browser, a child, outlives the archive by a moment.
    browser_->setArchive(nullptr);
    windows().removeAll(this);
}

HelpWindow* HelpWindow::windowFor(const QString& helpFile)
{
    const QString wanted = canonical(helpFile);
    for (const auto& w : std::as_const(windows())) {
        if (!w || canonical(w->helpFile_) != wanted)
            continue;
        if (!w->failed())
            return w;
        // The file may have come since: try it afresh.
        w->close();
        // Closing has just removed an entry from the list being walked, so the loop must not go
        // on.
        break;
    }
    return new HelpWindow(helpFile, {});
}

HelpWindow* HelpWindow::showFailure(const QString& helpFile, const QString& reason)
{
    const auto open = windows();
    for (const auto& w : open) {
        if (w && w->helpFile_ == helpFile)
            w->close();
    }
    auto* w = new HelpWindow(helpFile, reason);
    w->present();
    return w;
}

HelpWindow* HelpWindow::showContext(const QString& helpFile, quint32 context)
{
    HelpWindow* w = windowFor(helpFile);
    if (w->archive_) {
        const QString topic = w->archive_->topicForContext(context);
        // An unmapped context number, or a topic the archive lacks, falls back to the default
        // topic.
        if (topic.isEmpty() || !w->browser_->showTopic(topic))
            w->browser_->showTopic(w->archive_->defaultTopic());
    }
    w->present();
    return w;
}

HelpWindow* HelpWindow::showDefault(const QString& helpFile)
{
    HelpWindow* w = windowFor(helpFile);
    if (w->archive_)
        w->browser_->showTopic(w->archive_->defaultTopic());
    w->present();
    return w;
}

void HelpWindow::present()
{
    // Help asked for from a box that waits for its answer (the printing welcome's links) is read
    // beside that box: tied to it, the window is not held still with the rest of the program, so
    // the student can scroll it, follow its links and close it before answering.
    if (QWindow* box = QGuiApplication::modalWindow(); box && box != windowHandle()) {
        // Asking for the id creates the native window; before that windowHandle() may be null.
        winId();
        windowHandle()->setTransientParent(box);
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::closeAll()
{
    // Walks a copy, since each close takes its window out of the shared list.
    const auto open = windows();
    for (const auto& w : open) {
        if (w)
            w->close();
    }
}

QList<HelpWindow*> HelpWindow::openWindows()
{
    QList<HelpWindow*> out;
    for (const auto& w : std::as_const(windows())) {
        if (w)
            out.append(w);
    }
    return out;
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    // Gone from the list at once; the object itself goes with the next event round.
    windows().removeAll(this);
    QWidget::closeEvent(event);
}

} // namespace pel
