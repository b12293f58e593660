// A student session whose sound goes to a private sound server's recorded sink, beside paplay's
// recording of the disc's sounds through the same sink: what the student must hear.
#pragma once

#include "common/SoundHeard.h"
#include "common/StudentSession.h"

#include <QMap>
#include <QString>

#include <initializer_list>

namespace pel::test {

class SessaoOuvida : public StudentSession {
protected:
    // The private server first, before anything of the process plays: the sound libraries keep
    // their first server. False without a server.
    static bool abreSessaoOuvida()
    {
        servidor = sound::usePrivateServer();
        StudentSession::SetUpTestSuite();
        return servidor;
    }

    // A sound of the disc (its path from the disc's root) made of tone bursts, and paplay's
    // recording of it.
    static void poeSom(const char* arquivo, const QList<sound::Burst>& bursts)
    {
        const QString d = curso->file(QStringLiteral("d"));
        ASSERT_TRUE(sound::makeBurstsMp3(d + "/" + arquivo, bursts)) << arquivo;
        referencias[QString::fromLatin1(arquivo)] = sound::reference(d + "/" + arquivo);
    }

    void SetUp() override
    {
        StudentSession::SetUp();
        if (!servidor)
            GTEST_SKIP() << "no sound server";
        dispositivosSom = 1;
    }

    // paplay's recording of the disc's sounds, one after the other.
    static QList<sound::Span> referencia(std::initializer_list<const char*> arquivos)
    {
        QList<sound::Span> todos;
        for (const char* a : arquivos)
            todos += referencias.value(QString::fromLatin1(a));
        return todos;
    }

    // Set by the suite before anything of the process plays: the sound libraries keep their
    // first server.
    static inline bool servidor = false;
    static inline QMap<QString, QList<sound::Span>> referencias; // by the file's path on the disc
};

} // namespace pel::test
