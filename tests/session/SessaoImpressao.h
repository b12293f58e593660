#pragma once
// A student's session that opens the print window from the menu, printing to PDF files, with its
// welcome closed as it comes up.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "menu/frmMenu.h"
#include "printing/frmBemVindoImp.h"
#include "printing/frmImpressao.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace pel::test {

class SessaoImpressao : public StudentSession {
protected:
    frmImpressao* abreImpressao()
    {
        menu()->PrintPRO1.SelectPrinter(QStringLiteral("Workbook#2"));
        menu()->PrintPRO1.setPdfFolder(tmp.mkdir("pdf"));
        QTimer fechaBemVindo;
        fechaBemVindo.setInterval(10);
        QObject::connect(&fechaBemVindo, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<frmBemVindoImp*>(w); b && b->isVisible()) {
                    b->chkNaoMostrar->setChecked(true);
                    QTest::mouseClick(b->cmdOK, Qt::LeftButton);
                }
        });
        fechaBemVindo.start();
        menu()->btnMenu_Click(2);
        waitUntil([&] { return app->forms.find<frmImpressao>() && app->forms.find<frmImpressao>()->isVisible(); },
                  5000);
        doEvents();
        return app->forms.find<frmImpressao>();
    }
};

} // namespace pel::test
