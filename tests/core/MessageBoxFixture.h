#pragma once
// A run with a message database made by code and a drive tree in a temporary folder, and
// a way to answer the message box once it is shown.
#include "common/TempDir.h"
#include "core/App.h"
#include "core/MessageDatabaseFormat.h"
#include "core/frmMensagem.h"
#include "database/Database.h"
#include "platform/Drives.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pel::test {

class MessageBoxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.mkdir("c/KELU/DADOS");
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
        database = db::Database::create(tmp.file("BancoMsg.Mdb"));
        createTables(*database, messageDatabaseFormat());
        const QList<QVariantList> system = {
            {173, "Deseja mesmo sair?", "POR"}, {173, "Do you really want to quit?", "ING"},
            {63, "Erro inesperado.", "POR"},   {63, "Unexpected error.", "ING"},
            {207, "Procurar uma pasta", "POR"}, {107, "Escolha a pasta", "POR"},
        };
        for (const QVariantList& row : system)
            database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)", row);
        // Book message 72 marks the captions of sections in the menu's lesson column.
        database->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                          {72, "Section", "ING"});
        const QList<QVariantList> errors = {
            {52, "Nome de arquivo incorreto.", "POR"}, {61, "Disco cheio.", "POR"},
            {71, "A unidade não está pronta.", "POR"}, {68, "Dispositivo indisponível.", "POR"},
        };
        for (const QVariantList& row : errors)
            database->Execute(
                "INSERT INTO CodigodoErro (CodigodoErro, descricaoErro, IdiomaEscolhido) VALUES (?, ?, ?)", row);
        app = std::make_unique<App>();
        app->geral.strIdioma = app->geral.strIdiomaMsg = QStringLiteral("POR");
        app->geral.strIdiomaLivro = QStringLiteral("ING");
        app->geral.strFormAtivo = QStringLiteral("FrmMenu");
        AbreCatalogo(app->msg, *database, "POR", "ING");
    }

    void TearDown() override
    {
        app->forms.unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    frmMensagem* box() const { return app->forms.find<frmMensagem>(); }

    // Once a box is shown: records its text and type, then runs act on it (from the event
    // loop in which MostraMensagem waits).
    void whenShown(std::function<void(frmMensagem&)> act)
    {
        auto* poll = new QTimer(qApp);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
            frmMensagem* b = box();
            if (!b || !b->isVisible() || b->isUnloaded())
                return;
            poll->stop();
            poll->deleteLater();
            shownTexts << b->MensagemRtf->text();
            shownTypes << app->mensagem.intTipoCaixaMsg;
            act(*b);
        });
        poll->start();
    }

    // Presses button 1, 2 or 3 of the next box shown.
    void pressWhenShown(int button)
    {
        whenShown([button](frmMensagem& b) { QTest::mouseClick(b.buttons()[button - 1], Qt::LeftButton); });
    }

    TempDir tmp;
    std::shared_ptr<db::Database> database;
    std::unique_ptr<App> app;
    QStringList shownTexts;
    QList<int> shownTypes;
};

} // namespace pel::test
