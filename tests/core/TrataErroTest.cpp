// The common error handler: retry or cancel of the failing statement, the partial save
// file on a full disk, and the generic message for numbers it does not know.
#include "MessageBoxFixture.h"

#include "base/Error.h"
#include "core/TrataErro.h"
#include "platform/Paths.h"

#include <QFile>

using namespace pel;
using pel::test::MessageBoxFixture;

TEST_F(MessageBoxFixture, RetryRunsTheFailingStatementAgainAndCancelGivesUp)
{
    int runs = 0;
    const auto failsOnce = [&] {
        if (++runs == 1)
            pel::raise(52);
    };
    pressWhenShown(1);
    EXPECT_TRUE(ExecutaComTrataErro(*app, failsOnce));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(shownTexts, QStringList{"Nome de arquivo incorreto."});
    EXPECT_EQ(shownTypes, QList<int>{8});

    runs = 0;
    pressWhenShown(2);
    EXPECT_FALSE(ExecutaComTrataErro(*app, [&] {
        ++runs;
        pel::raise(52);
    }));
    EXPECT_EQ(runs, 1);
}

TEST_F(MessageBoxFixture, DiskFullDeletesThePartialSaveFileBeforeTheBox)
{
    tmp.write("c/KELU/DADOS/001002KE01.MDB", "partial");
    app->mensagem.strArquivoSalvar = QStringLiteral("C:\\KELU\\DADOS\\001002KE01.MDB");
    app->mensagem.blnSalvandoRestaurando = true;
    bool goneBeforeBox = false;
    whenShown([&](frmMensagem& b) {
        goneBeforeBox = !QFile::exists(tmp.file("c/KELU/DADOS/001002KE01.MDB"));
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    });
    EXPECT_FALSE(TrataErro(*app, 61));
    EXPECT_TRUE(goneBeforeBox);
    EXPECT_FALSE(app->mensagem.blnSalvandoRestaurando);
    EXPECT_EQ(shownTexts, QStringList{"Disco cheio."});
    EXPECT_EQ(shownTypes, QList<int>{1});
}

TEST_F(MessageBoxFixture, UnknownNumbersShowTheGenericMessageAndDriveNotReadyIgnoresTheAnswer)
{
    // 5 is not in the table; 68 is, but the handler has no rule for it.
    for (int number : {5, 68}) {
        SCOPED_TRACE(number);
        shownTexts.clear();
        pressWhenShown(1);
        EXPECT_FALSE(TrataErro(*app, number));
        EXPECT_EQ(shownTexts, QStringList{"Erro inesperado."});
    }
    shownTexts.clear();
    shownTypes.clear();
    pressWhenShown(1); // yes
    EXPECT_FALSE(TrataErro(*app, 71));
    EXPECT_EQ(shownTypes, QList<int>{4});
}

// The generic message names no cause: the log keeps the error's number and text.
TEST_F(MessageBoxFixture, TheGenericMessageLeavesTheErrorsNumberAndTextInTheLog)
{
    static QStringList log;
    log.clear();
    const QtMessageHandler antes =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& linha) { log << linha; });
    pressWhenShown(1);
    const bool repetir = TrataErro(*app, Error(3027, QStringLiteral("Cannot update. Database or object is read-only")));
    qInstallMessageHandler(antes);
    EXPECT_FALSE(repetir);
    EXPECT_EQ(shownTexts, QStringList{"Erro inesperado."});
    const QString tudo = log.join('\n');
    EXPECT_TRUE(tudo.contains("3027") && tudo.contains("read-only")) << tudo.toStdString();
}
