// A student session whose sound goes to a private sound server's recorded sink, beside paplay's
// recording of the disc's sounds through the same sink: what the student must hear.
#pragma once

#include "common/SoundHeard.h"
#include "common/StudentSession.h"
#include "base/Wait.h"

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

    // A sound of the disc (its path from the disc's root) made of tone bursts.
    static void poeSom(const char* arquivo, const QList<sound::Burst>& bursts)
    {
        ASSERT_TRUE(sound::makeBurstsMp3(curso->file(QStringLiteral("d")) + "/" + arquivo, bursts)) << arquivo;
    }

    void SetUp() override
    {
        StudentSession::SetUp();
        if (!servidor)
            GTEST_SKIP() << "no sound server";
        dispositivosSom = 1;
    }

    // paplay's recording of the disc's sounds, one after the other: what the student must hear.
    // Each file is recorded once, when a test first needs it.
    static QList<sound::Span> referencia(std::initializer_list<const char*> arquivos)
    {
        QList<sound::Span> todos;
        for (const char* a : arquivos) {
            auto& ouvido = referencias[QString::fromLatin1(a)];
            if (ouvido.isEmpty())
                ouvido = sound::reference(curso->file(QStringLiteral("d")) + "/" + a);
            todos += ouvido;
        }
        return todos;
    }

    // Waits until the sink has played nothing for quietMs: a sound an earlier click started (the
    // menu movie's burst, which the sink renders ahead of its clock) must not reach the next
    // recording's start. False when the sink did not fall quiet within the bound.
    static bool esperaSilencio(int quietMs = 500)
    {
        sound::Recorder escuta;
        if (!escuta.start())
            return false;
        return waitUntil(
            [&] {
                const QList<sound::Span> ouvido = escuta.heardSoFar();
                const int feito = escuta.recordedMs();
                return feito - (ouvido.isEmpty() ? 0 : ouvido.last().endMs) >= quietMs;
            },
            15000);
    }

    // Set by the suite before anything of the process plays: the sound libraries keep their
    // first server.
    static inline bool servidor = false;
    static inline QMap<QString, QList<sound::Span>> referencias; // by the file's path on the disc
};

} // namespace pel::test
