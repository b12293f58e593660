// What the correction tests share: a fake player, a recorder that keeps the student's answer
// row, and a fixture with real lesson and student databases.
#pragma once

#include "items/ItemFixture.h"

#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/StudentDatabaseFormat.h"
#include "correction/Correcao.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/LateBound.h"

#include "correction/NullCorrecaoHost.h"

#include <map>

namespace pel::test {

// The player as the correction sees it: its state, its arrays and the percents it shows.
// Each test file adds the routines it logs.
class CorrecaoPlayer : public NullCorrecaoHost {
public:
    EstadoCorrecao st;
    std::map<QString, ControlArrayBase*>* arrays = nullptr;
    QList<float> percents;

    EstadoCorrecao& estado() override { return st; }
    ControlArrayBase* controlArray(const QString& name) const override
    {
        const auto it = arrays->find(name);
        return it == arrays->end() ? nullptr : it->second;
    }
    QString ColocaPercent(float, float p) override
    {
        percents << p;
        return {};
    }
};

// The recorder is not part of this work: this one logs the call and leaves the student's
// answer row current, as the real one does.
class RecordingCorrecao : public Correcao {
public:
    using Correcao::Correcao;
    QStringList writes;

    void WriteDatabase(const QString& c, const QString& opcao, bool, bool, bool) override
    {
        writes << c + ":" + opcao;
        const QVariantList key = keyOfCurrent();
        auto& rs = *app_.bd.rsRespostasAluno;
        rs.setIndex("PrimaryKey");
        rs.Seek("=", key);
        if (rs.NoMatch()) {
            rs.AddNew();
            for (int i = 0; i < 7; ++i)
                rs.setValue(kKey[i], key[i]);
        } else if (storesColumns()) {
            rs.Edit();
        } else {
            return;  // nothing to change on a row already there
        }
        storeColumns(rs, opcao);
        rs.Update();
        rs.Seek("=", key);
    }

protected:
    // Columns besides the key a test wants kept on the row; none by default, so an existing
    // row is left untouched.
    virtual bool storesColumns() const { return false; }
    virtual void storeColumns(db::Recordset&, const QString&) {}

private:
    static constexpr const char* kKey[7] = {"CodLicao",   "CodSecao",     "TipoSecao",  "CodQuestao",
                                            "CodBloco",   "CodExercicio", "CodResposta"};

    // The answer row's key, read from the control being corrected.
    QVariantList keyOfCurrent()
    {
        const EstadoCorrecao& s = host_.estado();
        QWidget* w = s.objControleAtual->element(s.intIndiceObjeto);
        QVariantList key;
        for (const char* m : kKey)
            key << getMember(w, m);
        return key;
    }
};

// Empty lesson and student databases, and helpers to fill one section of them.
template <class Player, class Recorder>
class CorrecaoFixtureBase : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        player.arrays = &host.arrays;
        app.bd.dbLivro = db::Database::create(tmp.file("KE1.mdb"));
        createLessonDatabase(*app.bd.dbLivro);
        app.bd.dbAluno = db::Database::create(tmp.file("Aluno.mdb"));
        createStudentDatabase(*app.bd.dbAluno);
    }

    // One section of the type with one question.
    void section(const QString& tipo)
    {
        tipoSecao = tipo;
        lesson("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (1, 1, ?)", {tipo});
        lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (1, 1, ?, 1)", {tipo});
    }
    // The tables opened on both databases, on the section's first screen.
    void open()
    {
        AbreTabelasLivro(app);
        AbreTabelasAluno(app);
        app.bd.rsSecoes->MoveFirst();
        app.bd.rsQuestoes->MoveFirst();
        app.bd.intTelaAtual = 1;
    }
    void lesson(const QString& sql, const QVariantList& params) { app.bd.dbLivro->Execute(sql, params); }
    void answer(int e, int r, double maxPontos)
    {
        lesson("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
               "CodResposta, MaxPontosResposta) VALUES (1, 1, ?, 1, 1, ?, ?, ?)",
               {tipoSecao, e, r, maxPontos});
    }
    // Caminho has no default, so leaving it out stores null.
    void option(int e, int r, int o, const QString& text, bool right, const QVariant& caminho = {})
    {
        lesson("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
               "CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao, Caminho) VALUES (1, 1, ?, 1, 1, ?, ?, ?, ?, ?, ?)",
               {tipoSecao, e, r, o, text, right, caminho});
    }
    // The answer key an item carries, in the current section.
    template <class T>
    void key(T* item, int e, int r, const QString& modo)
    {
        item->setCodLicao(1);
        item->setCodSecao(1);
        item->setTipoSecao(tipoSecao);
        item->setCodQuestao(1);
        item->setCodBloco(1);
        item->setCodExercicio(e);
        item->setCodResposta(r);
        item->setModoCorrecao(modo);
    }

    App app;
    QString tipoSecao;
    Player player;
    Recorder correcao{app, player};
};

}  // namespace pel::test
