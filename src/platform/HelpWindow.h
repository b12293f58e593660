#pragma once
// The program's help window: a topic of a help archive in a text browser, with its pictures,
// style sheets and links read from the same archive. One window per help file: asking again
// for the same file shows the new topic in the window already open.
//
// A help file that is missing or is not a help archive opens a window that says so instead of
// a topic. Links to other sites are not followed: the help never starts other programs.
#include <QList>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include <memory>

namespace pel {

class HelpArchive;

// The browser of a help window; resources come from its archive.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void setArchive(HelpArchive* archive) { archive_ = archive; }
    // Shows a topic by its archive path, with an optional anchor; false when the archive
    // does not hold it.
    bool showTopic(const QString& path, const QString& anchor = {});
    QString currentTopic() const { return topic_; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QUrl here() const; // the current topic as a URL that links resolve against
    void follow(const QUrl& link);
    HelpArchive* archive_ = nullptr;
    QString topic_;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    ~HelpWindow() override;

    // Opens the help file (a host path) at the topic of the context number; a number the
    // file does not map opens its default topic. Returns the window, which is also returned
    // when the file could not be opened (it then shows why; see failed()).
    static HelpWindow* showContext(const QString& helpFile, quint32 context);
    // Opens the help file at its default topic.
    static HelpWindow* showDefault(const QString& helpFile);
    // A window that says the help file could not be opened, and why.
    static HelpWindow* showFailure(const QString& helpFile, const QString& reason);
    // Closes every help window.
    static void closeAll();
    // The help windows open now, oldest first.
    static QList<HelpWindow*> openWindows();

    // The number by which callers hold the window; never 0, never reused in a run.
    int handle() const { return handle_; }
    QString helpFile() const { return helpFile_; }
    bool failed() const { return !archive_; }
    // The text shown in place of a topic when the file could not be opened.
    QString failure() const { return failure_; }
    HelpBrowser* browser() const { return browser_; }
    QString currentTopic() const { return browser_->currentTopic(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HelpWindow(const QString& helpFile, const QString& failure);
    static HelpWindow* windowFor(const QString& helpFile);
    void present();

    int handle_;
    QString helpFile_;
    std::unique_ptr<HelpArchive> archive_;
    QString failure_;
    HelpBrowser* browser_;
};

} // namespace pel
