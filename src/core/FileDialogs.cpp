#include "core/FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace pel {

namespace {

// Qt's own texts in the message language for as long as it lives.
class DialogLanguage {
public:
    explicit DialogLanguage(const QString& idiomaMsg) : locale_(localeOfMessageLanguage(idiomaMsg))
    {
        // Without Qt's translations installed the dialog stays in English.
        if (translator_.load(QLocale(locale_), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installed_ = QCoreApplication::installTranslator(&translator_);
    }
    ~DialogLanguage()
    {
        if (installed_)
            QCoreApplication::removeTranslator(&translator_);
    }
    DialogLanguage(const DialogLanguage&) = delete;
    DialogLanguage& operator=(const DialogLanguage&) = delete;

    QLocale locale() const { return QLocale(locale_); }

private:
    QString locale_;
    QTranslator translator_;
    bool installed_ = false;
};

QString run(const QString& idiomaMsg, QWidget* owner, const QString& title, const QString& folder,
            const QString& filter, QFileDialog::FileMode mode)
{
    // Built after the translation is in, so that every text of the dialog takes it.
    DialogLanguage language(idiomaMsg);
    QPointer<QFileDialog> dialog = new QFileDialog(owner, title, folder, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLocale(language.locale());
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The owner may have gone while the dialog was up, and the dialog with it.
    if (!dialog)
        return {};
    const QStringList chosen = dialog->selectedFiles();
    delete dialog;
    return accepted ? chosen.value(0) : QString();
}

} // namespace

QString localeOfMessageLanguage(const QString& idiomaMsg)
{
    if (idiomaMsg == u"POR")
        return QStringLiteral("pt_BR");
    if (idiomaMsg == u"ESP")
        return QStringLiteral("es");
    return QStringLiteral("en");
}

QString chooseHostFolder(const QString& idiomaMsg, QWidget* owner, const QString& title, const QString& folder)
{
    return run(idiomaMsg, owner, title, folder, QString(), QFileDialog::Directory);
}

QString chooseHostFile(const QString& idiomaMsg, QWidget* owner, const QString& title, const QString& folder,
                       const QString& filter)
{
    return run(idiomaMsg, owner, title, folder, filter, QFileDialog::ExistingFile);
}

} // namespace pel
