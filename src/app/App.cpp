// The composition root: App made with the state of every folder, the ones above core included,
// and with the windows that implement what the folders below them ask for.
#include "core/App.h"

#include "base/Error.h"
#include "database/Database.h"
#include "menu/EntregaAoMenu.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "printing/ModImpressao.h"
#include "scoreboard/HostSSB.h"
#include "widgets/PictureFile.h"

#include <QApplication>
#include <QFont>

namespace pel {
namespace {
App* liveApp = nullptr;
}

App::App(AppSettings s)
    : settings(std::move(s)), impressao_(std::make_unique<ModImpressao>()), ssb_(std::make_unique<LigacaoSSB>()),
      impressao(*impressao_), ssb(*ssb_), passagemAoMenu(std::make_unique<EntregaAoMenuJanela>())
{
    Q_ASSERT(!liveApp);
    liveApp = this;
    // The course's texts are set one glyph per letter at the letter's own advance, as the text
    // output the course was laid out for set them: the font's optional features (pair kerning,
    // ligatures) stay off where the script does not need them. Lines are as wide as the course's
    // boxes expect, a letter the correction colours is a glyph of its own, and laying text out
    // skips the shaper, most of its cost.
    // A tool that runs the start decisions without windows has no font to set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        QApplication::setFont(font);
    }
    // The picture controls name their files as the rest of the program: through the drives.
    setFileLocator(&existingFile);
    // An ending closes the run's databases, so that the files are left complete and unlocked.
    addShutdownStep(QStringLiteral("databases"), [this] {
        for (const auto& database : {bd.dbAluno, bd.dbLivro, bd.dbMensagens}) {
            try {
                if (database)
                    database->Close();
            } catch (const Error&) {
                // The end goes on; the next open checks the file.
            }
        }
    });
}

App::~App()
{
    removeShutdownStep(QStringLiteral("databases"));
    if (liveApp == this)
        liveApp = nullptr;
}

App& App::current()
{
    Q_ASSERT(liveApp);
    return *liveApp;
}

bool App::exists() { return liveApp != nullptr; }

} // namespace pel
