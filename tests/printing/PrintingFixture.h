#pragma once
// What the printing tests share: a run with a lesson database and a student database made by
// code (the student file opened through its workspace, as the identification box opens it), the
// sample course's message database, a C: drive in a temporary folder for the calibration file, the
// printing control printing to PDF files, and windows' services that answer the boxes as told.
#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "MessageContent.h"
#include "platform/Drives.h"
#include "printing/ModImpressao.h"
#include "printing/PrintPRO.h"
#include "RecordingDevice.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace pel::test {

// The boxes and the menu pointer as the printing uses them: every box is logged and answered
// from the list (1 once the list is empty).
class Servicos : public ServicosImpressao {
public:
    QStringList textos;
    QList<int> tipos;
    QList<int> respostas;
    QList<int> ponteiros;
    int assistentes = 0;

    int mensagem(App&, const QString& texto, int tipoCaixa, int, int, int) override
    {
        textos << texto;
        tipos << tipoCaixa;
        return respostas.isEmpty() ? 1 : respostas.takeFirst();
    }
    void ponteiroMenu(App&, int pointer) override { ponteiros << pointer; }
    void DoEvents() override {}
    void abreAssistenteCalibracao(App&) override { ++assistentes; }
};

class PrintingFixture : public ::testing::Test {
protected:
    static constexpr const char* kPrinter = "Workbook#2";

    void SetUp() override
    {
        tmp.mkdir("c/WINDOWS");
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));

        app.bd.dbLivro = db::Database::create(tmp.file("KE1.mdb"));
        createLessonDatabase(*app.bd.dbLivro);
        {
            auto aluno = db::Database::create(tmp.file("Aluno.mdb"));
            createStudentDatabase(*aluno);
            aluno->Close();
        }
        app.bd.wsAluno = std::make_shared<db::Workspace>();
        app.bd.dbAluno = app.bd.wsAluno->OpenDatabase(tmp.file("Aluno.mdb"), {true, false, {}});
        app.bd.dbMensagens = db::Database::open(messageDatabase());
        AbreCatalogo(app.msg, *app.bd.dbMensagens, "ING", "ING");
        app.geral.strIdioma = app.geral.strIdiomaLivro = QStringLiteral("ING");
        app.geral.strObra = QStringLiteral("KE");
        app.geral.strLivro = QStringLiteral("01");

        printer.SelectPrinter(QString::fromLatin1(kPrinter));
        printer.setPdfFolder(tmp.mkdir("pdf"));
        m.PrintPRO1 = &printer;
        m.servicos = &servicos;
    }

    void TearDown() override
    {
        app.msg.rsMsgSistema.reset();
        app.msg.rsMsgLivro.reset();
        app.msg.rsCodigodoErro.reset();
    }

    // The sample course's message database, written once for the run.
    static QString messageDatabase()
    {
        static TempDir folder;
        static const QString path = [] {
            const QString p = folder.file("BancoMsg.Mdb");
            mkcourse::writeMessageDatabase(p);
            return p;
        }();
        return path;
    }

    void open()
    {
        AbreTabelasLivro(app);
        AbreTabelasAluno(app);
    }
    void lesson(const QString& sql, const QVariantList& params = {}) { app.bd.dbLivro->Execute(sql, params); }
    void student(const QString& sql, const QVariantList& params = {}) { app.bd.dbAluno->Execute(sql, params); }
    QVariant studentValue(const QString& select, const QVariantList& params = {})
    {
        auto rs = app.bd.dbAluno->OpenDynaset(select, params);
        return rs->Eof() ? QVariant() : rs->value(rs->fieldNames().first());
    }
    int studentCount(const QString& table)
    {
        return studentValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).toInt();
    }

    // A lesson print object of a page.
    void printObject(int page, const QString& name, int index, int left, int top, int width, int height = 300,
                     int size = 10, int maxLen = 60, int start = 1, const QString& tipo = {})
    {
        lesson("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto, PosicaoEsquerda, PosicaoSuperior, "
               "Altura, Largura, TipoLetra, TamanhoLetra, Negrito, MaxLen, Start, Fixado, Tipo) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, 'Arial', ?, ?, ?, ?, ?, ?)",
               {page, name, index, left, top, height, width, size, false, maxLen, start, false,
                tipo.isEmpty() ? QVariant() : QVariant(tipo)});
    }

    // The calibration file, as a list of lines.
    void calibrationFile(const QStringList& lines)
    {
        QByteArray text;
        for (const QString& l : lines)
            text += l.toLatin1() + "\r\n";
        tmp.write("c/WINDOWS/KELUPri2.ini", text);
    }
    QString calibrationText() const
    {
        QFile f(tmp.file("c/WINDOWS/KELUPri2.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // What the open document would put on paper.
    QList<Drawn> drawn() const
    {
        RecordingDevice device;
        QPainter painter(&device);
        PrintPRO::render(painter, printer.operations(), 1440);
        painter.end();
        return device.items();
    }
    QList<Drawn> drawnOf(Drawn::Kind kind) const
    {
        QList<Drawn> r;
        for (const Drawn& d : drawn())
            if (d.kind == kind)
                r << d;
        return r;
    }
    // The open document as a picture of the page at 150 dpi, written to a PNG for a look.
    QImage picture(const QString& pngPath = {}) const
    {
        QImage image(1240, 1754, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(150 / 0.0254));
        image.setDotsPerMeterY(int(150 / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        PrintPRO::render(painter, printer.operations(), 150);
        painter.end();
        if (!pngPath.isEmpty())
            image.save(pngPath);
        return image;
    }

    TempDir tmp;
    App app;
    PrintPRO printer;
    Servicos servicos;
    ModImpressao m;
};

} // namespace pel::test
