/*
 * Prints one workbook page by turning its database rows into placed text on the PrintPRO control.
 * AbreRecordsetsImpressao must run before each ImprimePagina, which asks for consent, reloads
 * calibration and adjustment, runs the object printers in turn, sends the document and closes the
 * recordsets. The object printers report back through blnImprimiuAlgo, which decides whether there
 * is a document to send. Most steps run inside tenta, so one that throws leaves the values it had
 * already set and the page continues.
 */
#include "printing/PaginaImpressao.h"

#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/TextUtilities.h"
#include "database/Database.h"
#include "platform/Profile.h"
#include "printing/Calibracao.h"
#include "printing/ImprimeRespostas.h"
#include "printing/ModImpressao.h"
#include "printing/PrintPRO.h"

#include <QDebug>
#include <QDir>

#include <cmath>
#include <exception>

namespace pel {

bool tenta(const std::function<void()>& statement)
{
    try {
        statement();
        return true;
    } catch (const Error& e) {
        qDebug() << "printing: statement skipped:" << e.number() << e.text();
    } catch (const std::exception& e) {
        qDebug() << "printing: statement skipped:" << e.what();
    }
    return false;
}

qint16 Arredonda(float v)
{
    const float inteiro = std::trunc(v);
    // The fraction is compared without its sign, and a half or more moves one unit away from zero.
    // The result must fit 16 bits, since the casts do not clamp.
    if (std::fabs(v - inteiro) < 0.5f)
        return qint16(inteiro);
    return qint16(inteiro + (v > 0 ? 1 : v < 0 ? -1 : 0));
}

qint16 ArredondaQuinze(float v)
{
    const int r = Arredonda(v);
    // The remainder keeps the sign of r, hence the absolute values below. For 23 the remainder is
    // 8, so 23 - (8 - 15) gives 30; for -23 the sign turns the same step into -30; for 22 the
    // remainder 7 is dropped, giving 15.
    const int mod = r % 15;
    const int sinal = v > 0 ? 1 : v < 0 ? -1 : 0;
    if (std::abs(mod) < 8)
        return qint16(r - mod);
    return qint16(r - sinal * (std::abs(mod) - 15));
}

void PosicionaImpressao(ModImpressao& m, qint32 Esquerda, qint32 Superior, qint32 dX, qint32 dY)
{
    // The calibration offset is subtracted, while the page adjustment and the caller's offset are
    // added unscaled. With a factor of 1, a left of 1000 and an offset of 20, the sum 980 snaps to
    // 975.
    const float x = float(Esquerda * double(m.sngMultX) - m.sngDeslocX + m.intAjusteEsquerda + dX);
    const float y = float(Superior * double(m.sngMultY) - m.sngDeslocY + m.intAjusteSuperior + dY);
    m.PrintPRO1->CurrentX = ArredondaQuinze(x);
    m.PrintPRO1->CurrentY = ArredondaQuinze(y);
}

qint16 ConverteSuperior(ModImpressao& m, qint32 Superior)
{
    // On a turned page the top is measured back from the paper's width, so a larger Superior gives
    // a smaller X. Factor and offset are the printer's X ones because the result is a printer X,
    // but the adjustment is the page's top one. With a factor of 1, no offsets and a text height
    // of 200, a top of 1000 gives 9062.7, which snaps to 9060 and returns 9015.
    const float x = float(10262.7 - Superior * double(m.sngMultX) - m.PrintPRO1->TextHeight(QStringLiteral("a")) -
                          m.intAjusteSuperior - m.sngDeslocX);
    return qint16(ArredondaQuinze(x) - 45);
}

qint16 ConverteEsquerda(ModImpressao& m, qint32 Esquerda)
{
    // The axes are exchanged here too: a page left uses the printer's Y factor and offset with the
    // page's left adjustment. The 45 is taken off after the snap and is itself a multiple of 15,
    // so the result stays on the grid.
    const float y = float(Esquerda * double(m.sngMultY) - m.sngDeslocY + m.intAjusteEsquerda);
    return qint16(ArredondaQuinze(y) - 45);
}

void FonteObjeto(ModImpressao& m, const db::Recordset& objeto, bool comNome)
{
    PrintPRO& p = *m.PrintPRO1;
    if (comNome)
        tenta([&] { p.Font().Name = objeto.text(QStringLiteral("TipoLetra")); });
    // Each property has its own tenta, so a missing field leaves that one property as the previous
    // object set it and the others are still applied.
    tenta([&] { p.Font().Bold = objeto.boolValue(QStringLiteral("Negrito")); });
    tenta([&] {
        const QVariant v = objeto.value(QStringLiteral("TamanhoLetra"));
        if (v.isNull())
            raise(94); // an object without a size keeps the size of the one before
        const double tamanho = v.toDouble();
        // Exactly 7 belongs to the smaller step and gives 8.25; setFontSize then rounds the sum to
        // its own step.
        p.setFontSize(tamanho <= 7 ? tamanho + 1.25 : tamanho + 2.25);
    });
}

qint32 CentroVertical(ModImpressao& m, double Altura)
{
    // The text height is that of the current font, so FonteObjeto has to run first. A height of
    // 600 with a factor of 1 and text of 230 gives 185, snapped to 180, less 15 is 165. Text
    // taller than the object gives a negative offset.
    return ArredondaQuinze(float((Altura * m.sngMultY - m.PrintPRO1->TextHeight(QStringLiteral("a"))) / 2)) - 15;
}

bool PaginaGirada(ModImpressao& m)
{
    bool girada = false;
    // If the identification row cannot be read, girada keeps its false and the page prints
    // upright.
    tenta([&] {
        m.rsIdentificacaoImp->MoveFirst();
        girada = trimBlanks(m.rsIdentificacaoImp->text(QStringLiteral("Obra"))) == QStringLiteral("CH");
    });
    return girada;
}

void ImprimeObjeto(ModImpressao& m, bool girada, const QString& texto)
{
    // Turned text takes its place from lngXGirado and lngYGirado, upright text from CurrentX and
    // CurrentY, so the caller must have set the matching pair before.
    if (girada)
        m.PrintPRO1->PrintTextRotated(m.lngXGirado, m.lngYGirado, texto, 270, 0);
    else
        m.PrintPRO1->PrintText(texto);
    // Without this flag ImprimePagina sends no document and reports the page as one that could not
    // be printed.
    m.blnImprimiuAlgo = true;
}

QString MensagemLivro(App& app, int numero, const QString& idioma)
{
    auto rs = app.bd.dbMensagens->OpenDynaset(
        QStringLiteral("SELECT DescricaoMsg FROM MsgLivro WHERE CodigoMsg = ? AND IdiomaMsg = ?"), {numero, idioma});
    return rs->Eof() ? QString() : rs->text(QStringLiteral("DescricaoMsg"));
}

bool VerificaImpressora(App& app, ModImpressao& m)
{
    QString nome;
    const bool leu = tenta([&] {
        // Raising inside tenta makes a missing control end in the same message as a control whose
        // printer name is empty.
        if (!m.PrintPRO1)
            raise(91);
        nome = m.PrintPRO1->PrinterName();
    });
    if (leu && !nome.isEmpty())
        return true;
    m.host().mensagem(app, TextoMensagem(app, 79, CatalogoSistema), 1, 10, CatalogoSistema, 1);
    return false;
}

bool VerificaPapel(App& app, ModImpressao& m)
{
    PrintPRO& p = *m.PrintPRO1;
    if (p.Orientation() != PrintPRO::kPortrait)
        p.setOrientation(PrintPRO::kPortrait);
    if (p.Orientation() == PrintPRO::kPortrait) {
        // Both A4 (16838 by 11906) and letter (15840 by 12240) pass in portrait, so the change
        // below concerns smaller paper, such as a custom size.
        if (p.PHeight() >= 15309 && p.PWidth() >= 10262)
            return true;
        // The change to letter stays on the control for later pages. The size is read back because
        // the setter ignores a value it does not accept.
        p.setPaperSize(PrintPRO::kPaperLetter);
        if (p.PaperSize() == PrintPRO::kPaperLetter)
            return true;
    }
    const QString texto =
        SubstituiMarcador(TextoMensagem(app, 80, CatalogoSistema), QStringLiteral("@"), p.PrinterName());
    return m.host().mensagem(app, texto, 4, 10, CatalogoSistema, 1) == 1;
}

void AbreRecordsetsImpressao(App& app, ModImpressao& m)
{
    db::Database& aluno = *app.bd.dbAluno;
    // Lesson and section are bound in this order to the five queries that filter on them. The
    // identification query has no filter, and the adjustment query is bound to the page instead.
    const QVariantList ls{app.menu.CodLicaoAtual, app.menu.CodSecaoAtual};
    m.rsSecoesImp = aluno.OpenDynaset(QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), ls);
    m.rsIdentificacaoImp = aluno.OpenDynaset(QStringLiteral("SELECT * FROM Identificacao "));
    m.rsQuestoesImp =
        aluno.OpenDynaset(QStringLiteral("SELECT * FROM Questoes  WHERE CodLicao = ? AND CodSecao = ?"), ls);
    m.rsBlocosImp = aluno.OpenDynaset(QStringLiteral("SELECT * FROM Blocos  WHERE CodLicao = ? AND CodSecao = ?"), ls);
    m.rsExerciciosImp =
        aluno.OpenDynaset(QStringLiteral("SELECT * FROM Exercicios  WHERE CodLicao = ? AND CodSecao = ?"), ls);
    m.rsRespostasImp =
        aluno.OpenDynaset(QStringLiteral("SELECT * FROM Respostas  WHERE CodLicao = ? AND CodSecao = ?"), ls);
    m.rsAjusteImp = aluno.OpenDynaset(
        QStringLiteral(" SELECT * FROM ObjetosImpressao  WHERE CodPagina = ? AND NomeObjeto = 'Ajuste' AND IndiceObjeto = 1 "),
        {app.menu.CodPaginaAtual});
}

namespace {

// The calibration of the printer as the file holds it now; a printer without a section keeps
// the values of the calibration check.
void recarregaCalibracao(App& app, ModImpressao& m)
{
    const QString secao = m.PrintPRO1->PrinterName();
    if (!temSecaoCalibracao(secao))
        return;
    const QString arquivo = caminhoCalibracao();
    auto le = [&](const char* chave) {
        return readProfileString(secaoCalibracao(secao), QString::fromLatin1(chave), QString(), 35, arquivo);
    };
    m.sngDeslocX = valorCalibracao(le("X"));
    m.sngDeslocY = valorCalibracao(le("Y"));
    // The choice affects the scale factors alone; the X and Y offsets are shared by both cases.
    const bool pe = usaFatoresPE(app);
    m.sngMultX = fatorCalibracao(le(pe ? "MultXPE" : "MultX"));
    m.sngMultY = fatorCalibracao(le(pe ? "MultYPE" : "MultY"));
}

void fechaRecordsets(ModImpressao& m)
{
    for (auto* rs : {&m.rsSecoesImp, &m.rsQuestoesImp, &m.rsExerciciosImp, &m.rsBlocosImp, &m.rsRespostasImp,
                     &m.rsIdentificacaoImp, &m.rsAjusteImp}) {
        // A failed Close is skipped so that the remaining recordsets are still closed, and the
        // reset below releases the object either way.
        if (*rs)
            tenta([&] { (*rs)->Close(); });
        rs->reset();
    }
}

} // namespace

void ImprimePagina(App& app, ModImpressao& m, qint16 CodPagina)
{
    if (!m.PrintPRO1)
        return;
    const QString pagina = QString::number(CodPagina);
    tenta([&] {
        app.bd.rsPaginasAluno->setIndex(QStringLiteral("PrimaryKey"));
        app.bd.rsPaginasAluno->Seek(QStringLiteral("="), {CodPagina});
    });
    // Only the answer 1 prints. Any other answer still restores the cursor and closes the
    // recordsets at the end, so they must be opened again before the next attempt.
    const int resposta = m.host().mensagem(
        app, SubstituiMarcador(TextoMensagem(app, 65, CatalogoSistema), QStringLiteral("@"), pagina), 2, 10,
        CatalogoSistema, 1);
    m.host().ponteiroMenu(app, 11);
    m.blnPaginaImpressa = false;
    if (resposta == 1) {
        tenta([&] { MontaConsultasImpressao(m); });
        m.blnImprimiuAlgo = false;
        tenta([&] { recarregaCalibracao(app, m); });
        tenta([&] {
            // Zeroed before the search, so that a page without an adjustment row, or a failed
            // search, does not inherit the shift of the page printed before.
            m.intAjusteEsquerda = 0;
            m.intAjusteSuperior = 0;
            m.rsAjusteImp->FindFirst(QStringLiteral("CodPagina = ?"), {CodPagina});
            if (!m.rsAjusteImp->NoMatch()) {
                m.intAjusteEsquerda = m.rsAjusteImp->intValue(QStringLiteral("PosicaoEsquerda"));
                m.intAjusteSuperior = m.rsAjusteImp->intValue(QStringLiteral("PosicaoSuperior"));
            }
        });
        PrintPRO& p = *m.PrintPRO1;
        // Margins are added to text places, so they must be zero for the calibrated places to
        // hold. With AddCR off, printing a text moves on along its line instead of to the start of
        // a new one.
        p.TMargin = 0;
        p.LMargin = 0;
        p.AddCR = false;
        p.Font().Name = QStringLiteral("Arial");

        const QString codigo = pagina.trimmed();
        // The order matters where objects overlap: the control paints in the order of the calls,
        // so a later printer draws over an earlier one. An unset entry is skipped, and one that
        // throws does not stop those after it.
        for (const ImpressoraObjetos& imprime :
             {m.ImprimeCamposIdentificacao, m.ImprimeResumoSecao, ImpressoraObjetos(ImprimeRespostas),
              ImpressoraObjetos(ImprimeOpcoes), m.ImprimeIdentificacao}) {
            if (imprime)
                tenta([&] { imprime(app, m, codigo); });
        }

        // The page is marked printed only once the printer took the document; a document the
        // printer refused is reported as a page on which nothing could be printed.
        bool enviada = false;
        if (m.blnImprimiuAlgo) {
            // The name has to be set for each page because EndPrintDoc clears it. For a PDF it
            // also becomes the file name, so page 12 is written as page12.pdf.
            p.DocName = QStringLiteral("page") + codigo;
            enviada = p.EndPrintDoc();
        }
        if (enviada) {
            m.blnPaginaImpressa = true;
            // A page written to a PDF file was sent to no printer: the student is told where the
            // file is, as a path of this machine.
            const QString texto =
                p.pdfFolder().isEmpty() || p.pdfFiles().isEmpty()
                    ? SubstituiMarcador(TextoMensagem(app, 66, CatalogoSistema), QStringLiteral("@"), pagina)
                    : SubstituiMarcador(SubstituiMarcador(TextoMensagem(app, 251, CatalogoSistema),
                                                          QStringLiteral("@"), pagina),
                                        QStringLiteral("@"), QDir::toNativeSeparators(p.pdfFiles().constLast()));
            qInfo().noquote() << "print:" << texto;
            m.host().mensagem(app, texto, 0, 10, CatalogoSistema, 1);
            // The row is sought again because rsPaginasAluno is shared through app and may have
            // moved since the first Seek. A page without a row is left unmarked, and the return
            // leaves just this lambda.
            tenta([&] {
                db::Recordset& rs = *app.bd.rsPaginasAluno;
                rs.setIndex(QStringLiteral("PrimaryKey"));
                rs.Seek(QStringLiteral("="), {CodPagina});
                if (rs.NoMatch())
                    return;
                rs.Edit();
                rs.setValue(QStringLiteral("Impressa"), true);
                rs.Update();
            });
        } else {
            m.host().mensagem(app, SubstituiMarcador(TextoMensagem(app, 98, CatalogoSistema), QStringLiteral("@"), pagina),
                              1, 10, CatalogoSistema, 1);
            // Drops whatever was recorded but never sent, which would otherwise come out on top of
            // the next page.
            p.KillDoc();
        }
    }
    m.host().ponteiroMenu(app, 1);
    fechaRecordsets(m);
}

qint16 ContaRespostasCertas(App& app, qint16 CodLicao, qint16 CodSecao)
{
    auto rs = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT  CodResposta FROM Respostas  WHERE CodLicao = ? AND CodSecao = ? AND CertoErrado = ? "),
        {CodLicao, CodSecao, true});
    if (rs->Eof())
        return 0;
    // The count is read after moving to the last row because a DAO-style dynaset counts just the
    // rows visited so far. The Eof test above keeps MoveLast away from an empty set.
    rs->MoveLast();
    const int n = rs->RecordCount();
    rs->Close();
    return qint16(n);
}

// An answer whose Gabarito is NULL is not counted, since in SQL comparing NULL with <> is not
// true.
qint16 ContaRespostasComGabarito(App& app, qint16 CodLicao, qint16 CodSecao)
{
    auto rs = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT  CodResposta FROM Respostas  WHERE CodLicao = ? AND CodSecao = ? AND Gabarito <> 'LIVRE'"),
        {CodLicao, CodSecao});
    if (rs->Eof())
        return 0;
    rs->MoveLast();
    const int n = rs->RecordCount();
    rs->Close();
    return qint16(n);
}

} // namespace pel
