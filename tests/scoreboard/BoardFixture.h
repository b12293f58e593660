#pragma once
// The score board window over real lesson, student and message files: the module of the run's
// hand-over, a recording stand-in for the player and the menu, the grade tables and the texts
// the board shows.
#include "ScoreFixture.h"

#include "scoreboard/HostSSB.h"
#include "scoreboard/RelogioSSB.h"
#include "scoreboard/frmSSB.h"

#include <QDir>
#include <QPointer>
#include <QProcess>

namespace pel::test {

// Plays player and test clock in one object: relogioTeste returns the object itself, so clock
// calls land in the same counters. The Enable answers come straight from the public fields, so set
// those before the board asks.
class JogadorGravado : public JogadorSSB, public RelogioSSB {
public:
    bool EnableVTS() override { return vts; }
    bool EnableRTS() override { return rts; }
    bool EnablePNF() override { return pnf; }
    RelogioSSB& relogioTeste() override { return *this; }
    void CalculaTempoPT() override { ++tempos; }
    void setTimerTempoPTEnabled(bool on) override { timerTempo = on; }
    void setTimerPTEnabled(bool) override {}
    const QString& tempoTesteAluno() const override { return tempo; }
    bool cronometroTeste() const override { return false; }
    void OcultaDicaBarra() override {}
    void setMousePointer(int p) override { ponteiro = p; }
    void OcultaSobSSB() override { oculto = true; }
    void AtualizaBarraExercicios() override { ++barras; }
    // Counts nothing: it only sets the module's mode from modoPontos, so the module's figures stay
    // as the test left them.
    void ContaRespostas(ModSSB& ssb) override { ssb.blnModoPontos = modoPontos; }
    // Handed out by reference, like the flag below, so whatever is written through it shows in the
    // field.
    QList<qint16>& vetQuestoesIP() override { return questoesIP; }
    bool& blnRecalculaCaminho() override { return recalcula; }

    bool vts = false, rts = false, pnf = false, timerTempo = false, oculto = false, modoPontos = true;
    bool recalcula = false;
    int tempos = 0, barras = 0, ponteiro = 0;
    QList<qint16> questoesIP{0};
    QString tempo;
};

class MenuGravado : public MenuSSB {
public:
    qint16 CodLicaoAtual() const override { return licao; }
    qint16 CodSecaoAtual() const override { return secao; }
    void Hide() override { oculto = true; }
    void IniciaDescargaSSB() override { ++descargas; }
    void AtualizaIconeSecao(int l, int s) override { icones << QStringLiteral("%1/%2").arg(l).arg(s); }
    void FormataItem(int coluna, int posicao, bool negrito) override
    {
        itens << QStringLiteral("%1/%2/%3").arg(coluna).arg(posicao).arg(negrito);
    }
    // Lesson 1 matches the module's intLicaoAtual from SetUp; boardOn later moves only the
    // section.
    qint16 licao = 1, secao = 1;
    QStringList icones, itens;
    bool oculto = false;
    int descargas = 0;
};

class BoardFixture : public ScoreFixture {
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        // Figures are written with the decimal comma.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        app->bd.dbMensagens = database;
        app->geral.strIdiomaLivro = QStringLiteral("ING");
        app->geral.PathTlaSsb = QStringLiteral("C:\\KELU\\IMAGEM\\SISTEMA\\TLA_SSB\\");
        app->geral.PathTlaSsbObra = app->geral.PathTlaSsb;
        app->geral.PathAnimacaoSistema = QStringLiteral("C:\\KELU\\ANIMACAO\\SISTEMA");
        // Percentage, message code, movie name: the row for 75 leads to text 36, "Good work!", and
        // the name BOM. The null and the single blank are two ways for a grade to have no movie
        // name.
        for (const QVariantList& band : QList<QVariantList>{{34, 34, QVariant()}, {59.99, 35, "REGULAR"},
                                                            {75, 36, "BOM"},    {90, 37, " "},
                                                            {99.99, 38, "OTIMO"}, {100, 39, "PF"}}) {
            database->Execute("INSERT INTO AnimacaoSSB_OT (Percentual, CodigoMsg, NomeAnimacao) VALUES (?, ?, ?)", band);
            database->Execute("INSERT INTO AnimacaoSSB_PTPL (Percentual, CodigoMsg, NomeAnimacao) VALUES (?, ?, ?)",
                              band);
        }
        const QList<QVariantList> livro = {
            {34, "Review the lesson."}, {35, "On the right track."}, {36, "Good work!"}, {37, "Very good!"},
            {38, "Excellent!"}, {39, "Perfect!"}, {56, "Lesson"}, {59, "Section"}, {150, "Unit"},
            {151, "Answers"}, {152, "Right"}, {153, "Wrong"}, {154, "Points"}, {155, "Right"}, {156, "Wrong"},
            {157, "Time limit"}, {158, "Your time"}, {159, "Available"}, {160, "Answers"}, {161, "Right"},
            {162, "Wrong"}, {166, "Lesson total"}, {167, "Practice"}};
        for (const QVariantList& row : livro)
            database->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, 'ING')", row);
        // Clears any row already under code 72, so that the inserted text is the only one for it.
        database->Execute("DELETE FROM MsgLivro WHERE CodigoMsg = 72");
        database->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (72, 'Practice Test', 'ING')");
        for (int n : {140, 141, 144, 145, 148, 152, 155, 157, 159, 160})
            database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, 'POR')",
                              {n, QStringLiteral("Dica %1").arg(n)});
        database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (211, ?, 'POR')",
                          {"Os outros @ pontos vêm de exercícios livres."});
        // Opened once the rows are in; the languages are those the rows were given, POR in
        // MsgSistema and ING in MsgLivro.
        AbreCatalogo(app->msg, *database, "POR", "ING");

        LigacaoSSB& ligacao = app->ssb;
        ligacao.jogador = &jogador;
        ligacao.menu = &menu;
        modulo = &moduloSSB(*app);
        modulo->intLicaoAtual = 1;
    }

    void TearDown() override
    {
        delete board;
        board = nullptr;
        ScoreFixture::TearDown();
        // The default locale holds for the whole process, so the Brazilian one must not stay for
        // the tests that follow.
        QLocale::setDefault(QLocale::c());
    }

    // The board's module stands on a section (and the player's rsSecoes row with it).
    void boardOn(int s, const QString& kind)
    {
        standOn(s, kind);
        // The section is held in three places that must agree: the player's row, the module and
        // the menu.
        modulo->intSecaoAtual = qint16(s);
        modulo->strTipoSecaoAtual = kind;
        menu.secao = qint16(s);
    }

    frmSSB& open()
    {
        // One board at a time: a reference from an earlier call is dead after this.
        delete board;
        // Under its name, as the program loads it: a board no longer registered is one unloaded.
        board = app->forms.adopt(new frmSSB(*app, *modulo, &jogador, &menu));
        return *board;
    }

    // A real converted animation beside a grade's movie name, made by ffmpeg.
    bool movie(const QString& name)
    {
        const QString folder = tmp.file("c/KELU/ANIMACAO/SISTEMA/ZOVUROZE");
        QDir().mkpath(folder);
        // Waits for ffmpeg and gives false if it fails or cannot be started; -y overwrites a file
        // of the same name instead of asking.
        return QProcess::execute("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                            "color=c=navy:s=32x64:d=1:r=10", "-codec:v", "libvpx",
                                            folder + "/" + name + ".webm"}) == 0;
    }

    JogadorGravado jogador;
    MenuGravado menu;
    ModSSB* modulo = nullptr;
    QPointer<frmSSB> board; // the registry may unload it before the test ends
};

} // namespace pel::test
