#pragma once
// The start window: never shown; its load runs the start chain.
#include "core/PreLoad.h"
#include "core/StartProcedure.h"

#include <QLabel>
#include <QWidget>

namespace pel {

class App;

class Form1 : public QWidget, private StartHooks, private PreLoadHooks {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("Form1"); }

    Form1();

    // The load: runs every start decision and the start chain.
    void Form_Load(App& app);

    // Holds the installation steps that the start-up preparation prints.
    QLabel* Label1;

private:
    bool anotherCopyRunning() override;
    void startInstaller(const QString& winPath) override;
    QList<StartStep> startChain() override;
    int showPrerequisitesBox(const QString& text) override;
    void printSteps(const QString& text) override;
    void showError(const QString& description) override;
    void showEndNotice(const QString& text) override;

    App* app_ = nullptr;
};

// The screen test of the start window: ends the program unless the screen runs at 96 dpi,
// after an information box in the message language.
void TestaConfiguracoes(const App& app);
inline void IniciaTestes(const App& app) { TestaConfiguracoes(app); }

} // namespace pel
