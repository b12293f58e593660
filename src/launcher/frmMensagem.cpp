/*
 * Builds the launcher's insert-disc window and turns each answer to it into an end of the program.
 * OK runs the aoConfirmar callback, which the creator sets after construction, and then
 * endProgram; closing the window goes straight to endProgram.
 */
#include "launcher/frmMensagem.h"

#include "base/Twips.h"
#include "platform/Shutdown.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace pel::launcher {

frmMensagem::frmMensagem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMensagem"));
    // A tool window stays out of the task bar; no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("KELU"));
    setFixedSize(twipsToPixels(QSize(4605, 1770)));

    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(9.75);
    fonte.setBold(true);

    // This text stays when IniciaLauncher has none for the installation's language code.
    lblMensagem = new QLabel(QStringLiteral("Insira o CD do KELU no drive."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setGeometry(twipsToPixels(QRect(0, 360, 4575, 495)));
    lblMensagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMensagem->setWordWrap(true);
    lblMensagem->setFont(fonte);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsToPixels(QRect(1440, 960, 1695, 495)));
    cmdOK->setFont(fonte);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmMensagem::mostraNoTopo()
{
    // Changing a window flag hides a widget that is already visible, so show has to come after it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(0, 0);
    show();
    cmdOK->setFocus();
}

void frmMensagem::cmdOK_Click()
{
    // Calling an empty std::function would throw, hence the test. The line after it is reached
    // when no callback is set or when the callback returns.
    if (aoConfirmar)
        aoConfirmar();
    endProgram(0);
}

void frmMensagem::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProgram(0);
}

} // namespace pel::launcher
