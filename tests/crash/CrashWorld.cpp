#include "crash/CrashWorld.h"

#include "common/BoxAnswerer.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentFile.h"
#include "core/TableFormat.h"
#include "menu/ModSave.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

#include "MessageContent.h"
#include "StudentTemplate.h"

#include <QCoreApplication>
#include <QDir>

namespace pel::crash {

namespace {

struct Section {
    int licao;
    int secao;
    const char* tipo;
};
const Section kSections[] = {{7, 1, "EX"}, {7, 2, "EX"}, {7, 3, "PT"}, {8, 1, "EX"}};

} // namespace

Program::Program(const QString& root_) : root(root_)
{
    DriveTable::instance().configure(QStringLiteral("C=%1/c;D=%1/d;E=%1/pen").arg(root));
    app = std::make_unique<App>();
    ModGeral& g = app->geral;
    g.PathDados = QStringLiteral("C:\\KELU\\DADOS\\");
    g.PathConteudo = QStringLiteral("D:\\");
    g.blnModoCD = true;
    g.strIdioma = g.strIdiomaMsg = g.strIdiomaLivro = QStringLiteral("ING");
    g.strObra = QStringLiteral("CH");
    g.strLivro = QStringLiteral("10");
    g.strFormAtivo = QStringLiteral("FrmMenu");
    db::OpenOptions lesson;
    lesson.readOnly = true;
    app->bd.dbLivro = db::Database::open(root + QStringLiteral("/d/LIVRO.MDB"), lesson);
    messages = db::Database::open(root + QStringLiteral("/d/BancoMsg.Mdb"), lesson);
    AbreCatalogo(app->msg, *messages, QStringLiteral("ING"), QStringLiteral("ING"));
}

Program::~Program()
{
    FechaTabelasAluno(*app);
    app->forms.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    DriveTable::instance().reload();
}

QString studentFile(const App& app, const QString& nome, const QString& turma)
{
    return studentFilePath(app.geral, nome, turma);
}

void buildWorld(const QString& root)
{
    for (const char* folder : {"c/KELU/DADOS", "d", "pen/SALVOS", "pen/NOVOS"})
        QDir().mkpath(root + u'/' + QLatin1String(folder));
    mkcourse::writeStudentTemplate(root + QStringLiteral("/d/ALUNO.MDB"), AppSettings().studentDatabasePassword);
    mkcourse::writeMessageDatabase(root + QStringLiteral("/d/BancoMsg.Mdb"));
    {
        auto lesson = db::Database::create(root + QStringLiteral("/d/LIVRO.MDB"));
        createTables(*lesson, lessonDatabaseFormat());
        for (const Section& s : kSections)
            lesson->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (?, ?, ?, ?)"),
                            {s.licao, s.secao, s.tipo, QStringLiteral("Section %1.%2").arg(s.licao).arg(s.secao)});
        // The exercise the recording answers: lesson 9's one screen of answer boxes, each with
        // its right option, whose print object is on page 90 of the workbook.
        lesson->Execute(QStringLiteral("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (9, 'Lesson 9')"));
        lesson->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (9, 1, 'EX', 'Section 9.1')"));
        lesson->Execute(QStringLiteral("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (9, 1, 'EX', 1)"));
        lesson->Execute(QStringLiteral("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco) VALUES (9, 1, 'EX', 1, 1)"));
        lesson->Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio) "
                                       "VALUES (9, 1, 'EX', 1, 1, 1)"));
        lesson->Execute(QStringLiteral("INSERT INTO Paginas (CodPagina) VALUES (90)"));
        for (int r = 1; r <= kRecordedAnswers; ++r) {
            lesson->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                           "CodExercicio, CodResposta, MaxPontosResposta) VALUES (9, 1, 'EX', 1, 1, 1, ?, 1)"),
                            {r});
            lesson->Execute(QStringLiteral("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                           "CodExercicio, CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao) "
                                           "VALUES (9, 1, 'EX', 1, 1, 1, ?, 1, ?, -1)"),
                            {r, QStringLiteral("answer %1").arg(r)});
            lesson->Execute(QStringLiteral("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto) VALUES (90, 'Resp', ?)"),
                            {r});
            lesson->Execute(QStringLiteral("INSERT INTO OpcoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, "
                                           "CodBloco, CodExercicio, CodResposta, CodOpcao, CodPagina, NomeObjeto, "
                                           "IndiceObjeto, CampoRelacao, Marcador) VALUES (9, 1, 'EX', 1, 1, 1, ?, 1, 90, "
                                           "'Resp', ?, 'ConteudoOpcao', 0)"),
                            {r, r});
        }
        lesson->Close();
    }

    Program p(root);
    App& app = *p.app;
    ModGeral& g = app.geral;
    makeStudentFolder(g);
    g.strNomeAluno = QStringLiteral("ANA");
    g.strTurma = QStringLiteral("3B");
    g.strArquivoBDAluno = studentFile(app, g.strNomeAluno, g.strTurma);
    createStudentFile(app, g.strArquivoBDAluno);
    db::Database& d = *app.bd.dbAluno;
    d.beginTransaction();
    for (int licao : {7, 8})
        d.Execute(QStringLiteral("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)"),
                  {licao, QStringLiteral("Lesson %1").arg(licao)});
    for (const Section& s : kSections) {
        const QVariantList k = {s.licao, s.secao, s.tipo};
        d.Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, PontosSecao) "
                                 "VALUES (?, ?, ?, ?, 5)"),
                  k + QVariantList{QStringLiteral("Section %1.%2").arg(s.licao).arg(s.secao)});
        for (int q = 1; q <= 2; ++q) {
            d.Execute(QStringLiteral("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (?, ?, ?, ?)"),
                      k + QVariantList{q});
            d.Execute(QStringLiteral("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco) "
                                     "VALUES (?, ?, ?, ?, 1)"),
                      k + QVariantList{q});
            for (int e = 1; e <= 2; ++e) {
                d.Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                         "CodExercicio, Corrigido) VALUES (?, ?, ?, ?, 1, ?, -1)"),
                          k + QVariantList{q, e});
                for (int r = 1; r <= 3; ++r)
                    d.Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                             "CodExercicio, CodResposta, ConteudoResposta1, CertoErrado) "
                                             "VALUES (?, ?, ?, ?, 1, ?, ?, ?, -1)"),
                              k + QVariantList{q, e, r, QStringLiteral("%1 %2.%3 %4.%5.%6").arg(s.tipo).arg(s.licao).arg(s.secao).arg(q).arg(e).arg(r)});
            }
        }
    }
    d.commitTransaction();

    // The save that the restore reads back, made by the program's own save.
    test::BoxAnswerer boxes(app);
    ModSave save(app, nullptr);
    app.mensagem.strDiretorioMsg = QLatin1String(kSavedFolder);
    save.blnSalvando = true;
    save.SalvaLicao(7, 0);
}

QSet<QString> answers(db::Database& database)
{
    QSet<QString> out;
    auto rs = database.OpenDynaset(QStringLiteral("SELECT CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                                 "CodExercicio, CodResposta, ConteudoResposta1 FROM Respostas"));
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList key;
        for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio", "CodResposta"})
            key << rs->text(QLatin1String(c));
        out.insert(key.join(u'/') + u'=' + rs->text(QStringLiteral("ConteudoResposta1")));
    }
    return out;
}

QSet<QString> answersUnder(const QSet<QString>& all, const QString& prefix)
{
    QSet<QString> out;
    for (const QString& a : all)
        if (a.startsWith(prefix))
            out.insert(a);
    return out;
}

QString recordedAnswer(int i) { return QStringLiteral("9/1/EX/1/1/1/%1=answer %1").arg(i); }

} // namespace pel::crash
