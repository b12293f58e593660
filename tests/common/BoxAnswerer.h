#pragma once
// Answers the program's message boxes as a student would, for tests that run commands which ask.
#include "core/App.h"
#include "core/frmMensagem.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace pel::test {

// Answers every message box as it is shown: the next scripted action, or by default the
// first button (a box without buttons is clicked). Records each box's text and type.
class BoxAnswerer {
public:
    explicit BoxAnswerer(App& app) : app_(app)
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    QList<std::function<void(frmMensagem&)>> actions;
    QStringList texts;
    QList<int> types;

    static std::function<void(frmMensagem&)> press(int button)
    {
        return [button](frmMensagem& b) { QTest::mouseClick(b.buttons()[button - 1], Qt::LeftButton); };
    }
    // A choice (1 to 3) of the section-options box, then OK.
    static std::function<void(frmMensagem&)> choose(int option)
    {
        return [option](frmMensagem& b) {
            QRadioButton* r = option == 1 ? b.Option1 : option == 2 ? b.Option2 : b.Option3;
            ASSERT_TRUE(r->isVisible()) << "option " << option << " is not offered";
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        };
    }

private:
    void poll()
    {
        if (acted_ && !acted_->isUnloaded())
            return;
        auto* box = app_.forms.find<frmMensagem>();
        if (!box || !box->isVisible() || box->isUnloaded())
            return;
        acted_ = box;
        texts << box->Mensagem->text() + box->MensagemRtf->text();
        types << app_.mensagem.intTipoCaixaMsg;
        if (!actions.isEmpty()) {
            actions.takeFirst()(*box);
        } else if (app_.mensagem.intTipoCaixaMsg == 0) {
            QTest::mouseClick(box, Qt::LeftButton);
        } else {
            QTest::mouseClick(box->Button1, Qt::LeftButton);
        }
    }
    App& app_;
    QTimer timer_;
    QPointer<frmMensagem> acted_;
};

} // namespace pel::test
