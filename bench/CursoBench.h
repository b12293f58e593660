#pragma once
// What the exercise-window benchmarks share: a course folder with the exercise pictures, the
// pointers and the sample lesson database, a fresh student's file, the tables open and the
// record of one question sought, as the section opening leaves them before the window loads.
#include "BenchApplication.h"
#include "ExercisePictures.h"
#include "LessonContent.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/StudentDatabaseFormat.h"
#include "core/StudentFile.h"
#include "database/Database.h"
#include "database/Engine.h"
#include "items/IconFile.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace pel::bench {

inline void escreve(const QString& arquivo, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(bytes);
}

// Drive C: is the folder c; the lesson and student databases are open on the app.
inline void montaCurso(App& app, const QString& c)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::darkBlue);
    for (const char* name : {"som.ico", "click.ico", "erase.ico"})
        escreve(c + "/ICONES/" + name, iconFileBytes(picture));
    escreve(c + "/ICONES/write.cur", cursorFileBytes(picture, QPoint(2, 30)));
    DriveTable::instance().configure(QStringLiteral("C=%1").arg(c));
    app.geral.PathIcones = QStringLiteral("C:\\ICONES\\");
    app.geral.PathSomEx = QStringLiteral("C:\\SOM\\LIVRO\\EX\\");
    app.geral.PathConteudo = QStringLiteral("C:");
    app.geral.strIdiomaLivro = QStringLiteral("ING");
    mkcourse::writeExercisePictures(c);
    const QString senha = app.settings.lessonDatabasePassword;
    const QString arquivo = mkcourse::writeSampleLessonDatabase(c, senha);
    db::OpenOptions livro;
    livro.password = senha;
    app.bd.dbLivro = db::Database::open(c + "/" + arquivo, livro);
    // The student's file is made, then opened as the program opens it: held alone.
    auto novo = db::Database::create(c + "/Aluno.mdb", app.settings.studentDatabasePassword);
    createStudentDatabase(*novo);
    novo->Close();
    openStudentFile(app, QStringLiteral("C:\\Aluno.mdb"));
}

// The tables open and the section's and question's records current.
inline void abreQuestao(App& app, int licao, int secao, const char* tipo, int questao)
{
    AbreTabelasLivro(app);
    AbreTabelasAluno(app);
    const QVariantList chave = {licao, secao, QString::fromLatin1(tipo)};
    app.bd.rsSecoes->setIndex(QStringLiteral("PrimaryKey"));
    app.bd.rsSecoes->Seek(QStringLiteral("="), chave);
    app.bd.rsQuestoes->setIndex(QStringLiteral("PrimaryKey"));
    app.bd.rsQuestoes->Seek(QStringLiteral("="), chave + QVariantList{questao});
}

// One figure: the program's side and its raw baseline, both timed by the wall clock.
template <class Projeto, class Raw>
void registraFigura(const std::string& figura, benchmark::TimeUnit unidade, Projeto projeto, Raw raw)
{
    benchmark::RegisterBenchmark((figura + "|project").c_str(), projeto)->Unit(unidade)->UseRealTime();
    benchmark::RegisterBenchmark((figura + "|raw").c_str(), raw)->Unit(unidade)->UseRealTime();
}

// Runs the figures registra registers, offscreen, then desmonta takes down what they made while
// the application still stands.
inline int rodaFiguras(int argc, char** argv, const std::function<void()>& registra,
                       const std::function<void()>& desmonta)
{
    Aplicacao application(argc, argv);
    registra();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    desmonta();
    return 0;
}

} // namespace pel::bench
