// The gap text's correction and the handling of its outcomes: the version
// choice, the character correction with its painted errors and blink, and the
// right, partly right and wrong handlers with the answer key they record.
#include "items/Tracejado.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "database/Database.h"
#include "items/TracejadoCorrecaoHost.h"
#include "items/TracejadoHost.h"
#include "widgets/Rtf.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace pel {

// The search starts at the parent, so a widget that implements the interface itself is not its own
// host. The nearest matching ancestor wins, and a null widget gives nullptr. The const_cast is
// there because callers get a host they can change.
TracejadoCorrecaoHost* findTracejadoCorrecaoHost(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<TracejadoCorrecaoHost*>(const_cast<QWidget*>(w)))
            return host;
    return nullptr;
}

namespace {

// The NomeObjeto value under which this item is looked up, with Index() as IndiceObjeto, in
// rsObjetos and in rsRespostasPreenchemObjetos. It must match the stored rows, or the lookups find
// nothing.
const QString ArrayName = QStringLiteral("Tracejado");
// ColoreErros puts this tag on a box once one of its characters gets an error colour, and
// PiscaLacunas reads it to choose which boxes to blink.
const QString TemErro = QStringLiteral("TemErro");

// The error kinds and colours of the screen shown, read once per screen.
const gapcheck::ErrorKinds& errorKinds()
{
    // The function returns a reference, so the empty set used without an application has to be
    // static to outlive the call.
    static const gapcheck::ErrorKinds none;
    if (!App::exists())
        return none;
    const App& app = App::current();
    return gapcheck::errorKindsOfScreen(app.bd.dbMensagens, app.geral.strIdioma, app.bd.intTelaAtual);
}

// The lesson's right option whose text holds the key: the recordset is left on it. Each
// option's gaps, joined in brackets as the key is, are compared with the key, and so is the
// whole text; line breaks count as blanks.
bool achaOpcaoDoGabarito(db::Recordset& rs, const QString& field, const QString& text)
{
    // Brings an option to the form JuntaGabarito builds: an option whose gaps are "am" and "now"
    // becomes "[am][now]", whatever text stands between them.
    const auto joined = [](QString t) {
        t.remove(QChar(13));
        t.replace(QChar(10), QChar(32));
        const gaptext::Parsed parsed = gaptext::parse(gaptext::prepare(t));
        QString out;
        for (const gaptext::Segment& s : parsed.segments)
            if (s.kind == gaptext::Segment::Gap)
                out += u'[' + s.text + u']';
        return out;
    };
    QString wanted = text;
    wanted.remove(QChar(13));
    wanted.replace(QChar(10), QChar(32));
    if (rs.RecordCount() == 0)
        return false;
    // The position of the recordset is part of the result. On a match the loop returns without
    // moving on, and LeGabarito then copies the option from that very row.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString value = rs.text(field);
        // The joined gaps must equal the key exactly, while the comparison of the whole text
        // ignores blanks at both ends.
        if (joined(value) == wanted || trimBlanks(value) == trimBlanks(wanted))
            return true;
    }
    return false;
}

// A shared recordset of the run; 91 when there is none, as for an unset object.
db::Recordset& shared(std::unique_ptr<db::Recordset> ModBD::*rs)
{
    if (!App::exists() || !(App::current().bd.*rs))
        raise(91);
    return *(App::current().bd.*rs);
}

bool isOpen(std::unique_ptr<db::Recordset> ModBD::*rs)
{
    // Tells only that the recordset object exists, not that it stands on a row. Code that goes on
    // to read a field here pairs it with hasCurrent.
    return App::exists() && (App::current().bd.*rs);
}

// Whether a recordset stands on a row.
bool hasCurrent(const db::Recordset& rs)
{
    // A bookmark can be taken only on a current row, so an Error from the request is read as "no
    // row".
    try {
        rs.Bookmark();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The seven key values of the current row of a recordset, lesson to answer.
QVariantList answerKey(const db::Recordset& rs)
{
    // The order of these values is relied on: they are bound by position to AnswerCriterion and
    // used as the leading part of Seek keys, with an option number or status appended after them.
    return {rs.value("CodLicao"),   rs.value("CodSecao"),     rs.value("TipoSecao"), rs.value("CodQuestao"),
            rs.value("CodBloco"),   rs.value("CodExercicio"), rs.value("CodResposta")};
}

// The placeholders follow the order of answerKey. A condition added behind this text needs its
// value appended behind the key, as the search by CodOpcao in LeGabarito does.
const QString AnswerCriterion = QStringLiteral(
    "CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? "
    "AND CodResposta = ?");

} // namespace

TracejadoCorrecaoHost& Tracejado::player() const
{
    // Outside a player there is nothing to record or mark with: the correction stops.
    TracejadoCorrecaoHost* h = findTracejadoCorrecaoHost(this);
    // The call is qualified because an unqualified raise inside this class would find
    // QWidget::raise(), which PiscaLacunas uses to bring the item to the front.
    if (!h)
        pel::raise(91);
    return *h;
}

QString Tracejado::TextoMensagemSistema(int numero) const
{
    return App::exists() ? TextoMensagem(App::current(), numero, CatalogoSistema) : QString();
}

// The current row of rsSecoes takes precedence over the item's own TipoSecao(), which serves only
// when there is no such recordset or no current row. The outcome handlers branch on this value,
// comparing it with "WP" and "IP".
QString Tracejado::tipoSecaoAtual() const
{
    if (isOpen(&ModBD::rsSecoes) && hasCurrent(*App::current().bd.rsSecoes))
        return App::current().bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    return TipoSecao();
}

// ---------------------------------------------------------------------------------------------
// Texts of a version

QString Tracejado::JuntaGabarito(int i) const
{
    QString out;
    // Versions and gaps count from 1 while the arrays count from 0. The answers are packed from
    // the front, so the first empty one ends the key: "am", "now", "" gives "[am][now]".
    for (int n = 1; n <= gaptext::MaxSegments; ++n) {
        const QString& answer = vetRespostas_[i - 1][n - 1];
        if (answer.isEmpty())
            break;
        out += u'[' + answer + u']';
    }
    return out;
}

// Rebuilds the sentence of version i from the segments on screen, with the answers in place of the
// boxes. An answer is opened by "#" and closed by a "|" set before the next label, so label "I ",
// answer "am" and label " here" give "I #am| here". Two boxes in a row get no "|" between them,
// nor does a box at the very end.
QString Tracejado::MontaFraseGabarito(int i) const
{
    QString out;
    bool afterAnswer = false, skipBlank = false;
    int n = 0;
    for (auto it = segs_.begin(); it != segs_.end(); ++it) {
        const auto& [j, seg] = *it;
        if (j == 0)
            continue;
        const auto next = std::next(it);
        // A line ends where the next segment's label rectangle lies lower than this one's. The
        // last segment has no successor, so no line break follows it.
        const bool lastOnLine = next != segs_.end() && next->second.labelRect.top() > seg.labelRect.top();
        QString piece;
        if (seg.box) {
            ++n;
            piece = u'#' + vetRespostas_[i - 1][n - 1];
            afterAnswer = true;
        } else {
            piece = seg.label->text();
            // A label of blanks alone that comes first after a line break is dropped, so the new
            // line does not begin with a gap. afterAnswer is left as it was, so an answer that
            // ended the previous line still gets its "|" at the next label.
            if (skipBlank && trimBlanks(piece).isEmpty()) {
                skipBlank = false;
                continue;
            }
            if (afterAnswer)
                piece.prepend(u'|');
            afterAnswer = false;
        }
        skipBlank = false;
        if (lastOnLine) {
            piece = rtrimBlanks(piece) + QChar(10);
            skipBlank = true;
        }
        out += piece;
    }
    out.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return out;
}

// Returns the boxes in ascending segment order. vetEhLacuna_ is indexed by segment but
// vetRespostas_ by gap, so callers count along: the nth box returned belongs to the nth answer.
// With gaps at segments 2 and 4, box 4 goes with answer 2. A gap without its box raises 340 rather
// than shifting the pairing.
QList<GapBox*> Tracejado::caixasDaVersao(int i) const
{
    QList<GapBox*> boxes;
    for (int s = 1; s <= gaptext::MaxSegments; ++s) {
        if (!vetEhLacuna_[i - 1][s - 1])
            continue;
        GapBox* b = box(s);
        if (!b)
            pel::raise(340, QStringLiteral("Text1(%1)").arg(s));
        boxes << b;
    }
    return boxes;
}

// ---------------------------------------------------------------------------------------------
// The version choice and the correction driver

void Tracejado::CheckMultipla()
{
    // The test for empty boxes holds back tries below 3 only. At 3, the state TrataErroTotal
    // leaves after showing the answers, the check goes on even with gaps left empty.
    if (ChanceCorrecao() < 3 && GetEmptyBoxes())
        return;
    // The second try given back with the wrong letters marked "#": while a mark is left the
    // letters have not been fixed, and the marks are the program's, not the student's text.
    // Nothing is judged; the gaps stay open with their check and erase buttons.
    if (ChanceCorrecao() == 2 && marcasDeixadas()) {
        TracejadoCorrecaoHost& p = player();
        p.setToolbarButtonEnabled(3, true);
        p.setToolbarButtonEnabled(2, true);
        if (ItemHost* h = host())
            h->AtualizaBarraExercicios();
        return;
    }
    countPresent();
    // The sums are built up by addition below, so those of an earlier check must be cleared first.
    // Element 0 belongs to no version; versions use 1 upwards.
    somasErros_.fill(0);
    const QString name = studentName();
    int chosen = 0;
    for (int i = 1; i <= Versions; ++i) {
        if (!vetTextoPresente_[i - 1])
            continue;
        int n = 0;
        for (GapBox* b : caixasDaVersao(i)) {
            ++n;
            b->setCaret(b->caret());
            // The name marker is replaced in the box itself before the comparison, so the versions
            // compared later already see the student's name. nameFlag_ makes TrataAcertoTotal
            // record the option's own text with the name put in, instead of the typed answers.
            if (b->text().contains(gaptext::NameMarker, Qt::CaseInsensitive)) {
                b->setText(QString(b->text()).replace(gaptext::NameMarker, gaptext::properCase(name),
                                                      Qt::CaseInsensitive));
                nameFlag_ = true;
            }
            somasErros_[i] += gapcheck::ComparaResposta(b->text(), trimBlanks(vetRespostas_[i - 1][n - 1]));
        }
        // The first version present becomes the candidate whatever its sum. After that only a
        // strictly smaller sum replaces it, so a tie keeps the lower number: sums of 3, 1 and 1
        // choose version 2.
        if (!chosen || somasErros_[i] < somasErros_[chosen])
            chosen = i;
    }
    if (!chosen)
        return;
    versaoEscolhida_ = chosen;
    doEvents();
    // The line as the check found it, given back when the check fails on the way (an answer
    // that could not be recorded): it stays open, to be corrected again.
    const qint16 chance = ChanceCorrecao();
    const bool overwrite = overwrite_, refaz = RefazResposta(), corrigido = Corrigido();
    const float reserva = sngPontosReserva_, pontuacaoMaxima = PontuacaoMaxima();
    QList<std::pair<bool, OleColor>> caixas;
    for (const GapBox* b : gapBoxes())
        caixas << std::pair{b->locked(), b->textColor()};
    try {
        CorrigeLacuna(chosen);
    } catch (const Error&) {
        setChanceCorrecao(chance);
        overwrite_ = overwrite;
        setRefazResposta(refaz);
        setCorrigido(corrigido);
        sngPontosReserva_ = reserva;
        setPontuacaoMaxima(pontuacaoMaxima);
        // The boxes are fetched afresh and matched by position with the saved list. The loop stops
        // at the shorter of the two, in case their number changed while events were being handled.
        const QList<GapBox*> agora = gapBoxes();
        for (qsizetype i = 0; i < agora.size() && i < caixas.size(); ++i) {
            agora[i]->setAllTextColor(caixas[i].second);
            agora[i]->setLocked(caixas[i].first);
        }
        Refresh();
    }
}

// One "#" anywhere in one gap is enough to hold back the second try.
bool Tracejado::marcasDeixadas() const
{
    const QList<GapBox*> caixas = gapBoxes();
    return std::any_of(caixas.cbegin(), caixas.cend(),
                       [](const GapBox* b) { return b->text().contains(QLatin1Char('#')); });
}

// Judges the typed answers against version v. The gaps are joined into one string on either side
// and aligned once, Decide turns the error count into an outcome, and one handler carries it out.
// An item already corrected skips all this and only has its open boxes recoloured and the player's
// objects refreshed. Errors raised here end up in the catch of CheckMultipla.
void Tracejado::CorrigeLacuna(int v)
{
    TracejadoCorrecaoHost& p = player();
    for (GapBox* b : gapBoxes())
        if (!b->locked() && !b->text().isEmpty()) {
            b->setAllTextColor(itemcolor::Blue);
            b->setBack(backColor_);
        }
    if (!corrigido_) {
        if (isOpen(&ModBD::rsObjetos))
            App::current().bd.rsObjetos->FindFirst(QStringLiteral("NomeObjeto = ? AND IndiceObjeto = ?"),
                                                   {ArrayName, Index()});
        // The typed answers as they stand now: a box emptied last leaves no change behind.
        RightAnswWOTralha();
        strRespostaDigitada_ = gapcheck::NormalizaAspas(gaptext::stripBrackets(strTemp_));
        p.estado().strRespostaDigitada = strRespostaDigitada_;
        // The answers are joined without a separator: "am" and "now" become "amnow", with L = 5.
        // The alignment therefore runs across gap borders, and ColoreErros has to divide it among
        // the boxes again. Both sides go through NormalizaAspas, so a difference it evens out does
        // not count as an error.
        strGabaritoLacuna_.clear();
        for (int n = 1; n <= gaptext::MaxSegments; ++n)
            strGabaritoLacuna_ += vetRespostas_[v - 1][n - 1];
        strGabaritoLacuna_ = gapcheck::NormalizaAspas(strGabaritoLacuna_);
        const int L = int(strGabaritoLacuna_.size());
        // A version without answers has nothing to correct.
        if (L == 0)
            pel::raise(11);
        // Kept in a member because ColoreErros takes characters and colours from it, and
        // TrataAcertoParcial reads its error codes for the message.
        alinhamento_ = gapcheck::ContaErros(strRespostaDigitada_, strGabaritoLacuna_);
        const int e = alinhamento_.errors;
        doEvents();

        const gapcheck::Decision d = gapcheck::Decide(ChanceCorrecao(), e, L, tipoSecaoAtual() == u"WP",
                                                      p.CameFrom(), PontuacaoMaxima(), sngPontosReserva_);
        // The decision is stored before its handler runs because the handlers read it back:
        // sngPercentItem and ChanceCorrecao() choose the branch in TrataErroTotal and the colour
        // and record in TrataAcertoTotal. An optional value that is not set leaves the earlier one
        // in place.
        if (d.handler != gapcheck::Handler::None) {
            if (d.percentItem)
                p.estado().sngPercentItem = *d.percentItem;
            overwrite_ = d.overwrite;
            if (d.pontosReserva)
                sngPontosReserva_ = *d.pontosReserva;
            if (d.pontuacaoMaxima)
                setPontuacaoMaxima(*d.pontuacaoMaxima);
            p.estado().blnLacunaTodaCorrigida = d.todaCorrigida;
            if (d.qtdChances)
                setChanceCorrecao(*d.qtdChances);
            switch (d.handler) {
            case gapcheck::Handler::AcertoTotal:
                TrataAcertoTotal(qint16(v));
                break;
            case gapcheck::Handler::AcertoParcial:
                TrataAcertoParcial(qint16(v));
                break;
            case gapcheck::Handler::ErroTotal:
                TrataErroTotal(qint16(v));
                break;
            // Cannot be reached inside this if; it keeps the switch complete over the enumeration.
            case gapcheck::Handler::None:
                break;
            }
        }

        p.estado().TempClickBarra = false;
        doEvents();
        p.estado().blnLacunaComTexto = false;
        // The try number is read again because the handler may have changed it: 3 after the
        // answers were shown, 0 after a final outcome. When the player is closing to the menu with
        // the number above 2, the objects are not refreshed.
        if (ChanceCorrecao() > 2 && p.CameFrom() == u"fechar" && p.blnSaindoParaMenu())
            return;
        if (activeScreen() == u"FrmExercicios" && !p.CameFrom().isEmpty())
            p.estado().DontUpdateCameFrom = true;
    }
    p.RefreshObjetos();
}

// ---------------------------------------------------------------------------------------------
// Painting the wrong characters, the blink

void Tracejado::ColoreErros(int v)
{
    // Raised while the program itself rewrites the boxes, and lowered at the end. A new early exit
    // from this method would have to lower it too.
    pintando_ = true;
    posicoesPintadas_.clear();
    const gapcheck::ErrorKinds& kinds = errorKinds();

    // The typed answers gap by gap, as RightAnsw holds them.
    QStringList typed;
    {
        const gaptext::Parsed parsed = gaptext::parse(rightAnsw_);
        for (const gaptext::Segment& s : parsed.segments)
            if (s.kind == gaptext::Segment::Gap)
                typed << s.text;
    }
    // Decides how many aligned positions belong to each gap. With equal totals a gap takes the
    // length of its answer: typed "a" and "snow" against "am" and "now" split 2 and 3. Otherwise
    // it takes the longer of typed and expected: typed "amm" and "now" split 3 and 3.
    const bool sameLength = strRespostaDigitada_.size() == strGabaritoLacuna_.size();
    // The position counts from 1 and runs on through all the gaps, not starting again at each box,
    // since the alignment covers the joined text.
    int position = 1;
    int n = 0;
    for (GapBox* b : caixasDaVersao(v)) {
        ++n;
        const int answerLength = int(vetRespostas_[v - 1][n - 1].size());
        const int typedLength = int(rtrimBlanks(typed.value(n - 1, b->text())).size());
        const int count = sameLength || typedLength < answerLength ? answerLength : typedLength;
        QString text;
        QList<int> positions;
        for (int x = 0; x < count && position <= gapcheck::MaxAligned; ++x, ++position) {
            const QString& c = alinhamento_.vetCaracteres[position];
            // An empty cell uses up a position but adds no character. Only the positions shown are
            // collected, so character x of the box belongs to positions[x]; this relies on one
            // character per cell, as the selection below takes exactly one.
            if (c.isEmpty())
                continue;
            text += c;
            positions << position;
        }
        b->setText(text);
        for (int x = 0; x < positions.size(); ++x) {
            const std::optional<quint32> color = kinds.cor(alinhamento_.vetCodigosErro[positions[x]]);
            if (!color)
                continue;
            b->select(x, 1);
            b->setSelColor(*color);
            b->tag = TemErro;
        }
        b->setCaret(0);
        // The box stays locked until PiscaLacunas, which TrataAcertoParcial calls later and which
        // ends by unlocking the boxes of the version.
        b->setLocked(true);
        posicoesPintadas_ << positions;
    }
    pintando_ = false;
}

// Blinks the boxes of version v, either all of them or only those tagged by ColoreErros. A round
// is 200 ms hidden and 200 ms shown, so a count of 4 takes at least 1.6 seconds. The events
// handled around each wait let the change appear on screen; piscando_ stays up throughout, since
// other handlers may run meanwhile.
void Tracejado::PiscaLacunas(int v, bool todas, int count)
{
    raise();
    piscando_ = true;
    const QList<GapBox*> boxes = caixasDaVersao(v);
    for (int k = 0; k < count; ++k) {
        for (GapBox* b : boxes)
            if (todas || b->tag == TemErro) {
                b->hide();
                b->setLocked(true);
            }
        doEvents();
        waitMs(200);
        doEvents();
        for (GapBox* b : boxes)
            b->show();
        doEvents();
        waitMs(200);
        doEvents();
    }
    // Applies to every box of the version, also those that did not blink: the student gets them
    // back visible, without strikeout and open for typing.
    for (GapBox* b : boxes) {
        b->show();
        QFont f = b->font();
        f.setStrikeOut(false);
        b->setFont(f);
        b->setLocked(false);
    }
    piscando_ = false;
}

// ---------------------------------------------------------------------------------------------
// Outcomes

void Tracejado::ramoIP(int v)
{
    // Works in "IP" sections only; elsewhere the final handlers call it without effect.
    if (tipoSecaoAtual() != u"IP")
        return;
    TracejadoCorrecaoHost& p = player();
    db::Recordset& opcoes = shared(&ModBD::rsOpcoes);
    opcoes.setIndex(QStringLiteral("PrimaryKey"));
    // The version number serves as the option number, the last part of the key. The Caminho of the
    // option found becomes QuestaoDesvio; without a match the earlier value stays.
    opcoes.Seek(QStringLiteral("="), {CodLicao(), CodSecao(), TipoSecao(), CodQuestao(), CodBloco(), CodExercicio(),
                                      CodResposta(), v});
    if (!opcoes.NoMatch())
        p.estado().QuestaoDesvio = qint16(opcoes.intValue(QStringLiteral("Caminho")));
    // Searched from the newest entry back, and the question is added only when absent, so
    // correcting it again does not list it twice.
    QList<qint16>& passed = p.estado().vetQuestoesIP;
    bool there = false;
    for (auto it = passed.crbegin(); it != passed.crend() && !there; ++it)
        there = *it == CodQuestao();
    if (!there)
        passed << CodQuestao();
}

// Moves rsRespostas to the answer that fills this item on the current screen, going through the
// link row for screen, object name and index. Without the recordsets or the link it returns
// quietly and the row stays where it was.
void Tracejado::posicionaRespostaLicao()
{
    if (!isOpen(&ModBD::rsRespostasPreenchemObjetos) || !isOpen(&ModBD::rsRespostas))
        return;
    db::Recordset& links = *App::current().bd.rsRespostasPreenchemObjetos;
    links.FindFirst(QStringLiteral("CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?"),
                    {App::current().bd.intTelaAtual, ArrayName, Index()});
    if (links.NoMatch())
        return;
    db::Recordset& respostas = *App::current().bd.rsRespostas;
    respostas.setIndex(QStringLiteral("PrimaryKey"));
    respostas.Seek(QStringLiteral("="), answerKey(links));
}

void Tracejado::carregaAudio()
{
    player().somCorrecao().CarregaAudioExercicio(CodLicao(), CodSecao(), TipoSecao(), CodQuestao(), CodBloco(),
                                                 CodExercicio(), true);
}

// Closes the item as right: the boxes are painted and locked, the answer is recorded, the points
// are recounted, and then the mark and its sound follow. The order matters, because the mark takes
// its points from the student's row after the recording.
void Tracejado::TrataAcertoTotal(qint16 pChkGoodOpt)
{
    TracejadoCorrecaoHost& p = player();
    // Read at the start because the number is set to 0 further down, while the colour and the form
    // of the record depend on the try that succeeded.
    const int tryNumber = ChanceCorrecao();
    p.estado().blnAguardaCopia = false;
    copiaResposta_ = false;
    ramoIP(pChkGoodOpt);
    doEvents();

    for (GapBox* b : caixasDaVersao(pChkGoodOpt)) {
        b->setAllTextColor(tryNumber == 1 ? itemcolor::Green : itemcolor::Orange);
        setRefazResposta(true);
        b->setLocked(true);
        doEvents();
    }
    setLocked(true);
    Refresh();

    // The answer as recorded.
    countPresent();
    const bool several = intQtdTextos_ >= 2;
    // The name case takes its text from the row on which rsOpcoes stands, so that row must already
    // be the right option. ramoIP seeks it only in "IP" sections.
    if (nameFlag_) {
        const QString text =
            gaptext::putName(shared(&ModBD::rsOpcoes).text(QStringLiteral("ConteudoOpcao")), studentName());
        p.WriteDatabase(QStringLiteral("Right"), text, tryNumber != 1, false);
    } else if (!several) {
        p.WriteDatabase(QStringLiteral("Right"), rightAnsw_, false, p.estado().sngPercentItem != 100);
    } else if (tryNumber == 1) {
        p.WriteDatabase(QStringLiteral("Right"), rightAnsw_, false, false);
    } else {
        p.WriteDatabase(QStringLiteral("Right"), rightAnsw_, true, false);
        db::Recordset& aluno = shared(&ModBD::rsRespostasAluno);
        // The flag goes on the student's answer row current after WriteDatabase; with no current
        // row it is left out instead of raising an error.
        if (hasCurrent(aluno)) {
            aluno.Edit();
            aluno.setValue(QStringLiteral("AcertoParcial"), true);
            aluno.Update();
        }
    }
    // Compared for equality, so the percentage must arrive as exactly 30 for the answer to be
    // marked as Copiou.
    if (p.estado().sngPercentItem == 30) {
        db::Recordset& aluno = shared(&ModBD::rsRespostasAluno);
        if (hasCurrent(aluno)) {
            aluno.Edit();
            aluno.setValue(QStringLiteral("Copiou"), true);
            aluno.Update();
        }
    }

    // The count has to run before sngPontosCorretos is read and after the record and its flags are
    // written, so that the section's points and percentage take this answer in.
    p.ContaRespostas();
    const float pts = p.estado().sngPontosCorretos;
    p.estado().sngPtsSecao = pts;
    p.estado().strPercentualSecao = p.ColocaPercent(pts, p.estado().sngPercentItem);

    const float maximum = float(shared(&ModBD::rsRespostas).doubleValue(QStringLiteral("MaxPontosResposta")));
    const float points = float(shared(&ModBD::rsRespostasAluno).doubleValue(QStringLiteral("PontosResposta")));
    if (p.temScrollBox()) {
        p.RecarregaScrollDoCheck(Index());
        p.ColocaCheck(true, Index(), maximum, points, false);
        p.setCheckVisible(Index(), true);
        resultadoCorrecao_ = 0;
    } else {
        // Anything but 100 percent makes the mark a partial one. resultadoCorrecao_ is then 1
        // instead of 0, and the final wrong branch uses 2. With a scroll box the mark is always
        // the full one and the result 0.
        const bool partial = p.estado().sngPercentItem != 100;
        p.ColocaCheck(true, Index(), maximum, points, partial);
        resultadoCorrecao_ = partial ? 1 : 0;
        p.setCheckVisible(Index(), true);
    }
    setModoOperacao(0);
    p.somCorrecao().TocaAudioCheck(true);

    // 0 closes the tries. The partly right handler leaves 2 and the wrong handler 3 while the item
    // is still open.
    setChanceCorrecao(0);
    correctedTest();
    p.LockLacunasTrac(false, Index());
    p.EnableButtons();
    p.setToolbarButtonEnabled(2, false);
    p.setToolbarButtonEnabled(3, false);
    if (ItemHost* h = host())
        h->AtualizaBarraExercicios();
    if (TracejadoHost* gh = gapHost())
        gh->focusPlayerCommand1();

    // The audio is loaded with the lesson's answer row put back on this item first, as the
    // recording and counting above may have moved it.
    if (tipoSecaoAtual() != u"WP") {
        posicionaRespostaLicao();
        carregaAudio();
    }
    // Cleared as the very last step, so an error raised earlier in the handler leaves the
    // correction pending.
    p.estado().blnCorrecaoPendente = false;
}

// Records the try as wrong with the key, shows which characters are wrong and opens the second
// try. The painting comes first because the message is made from the positions it collects.
// Toolbar buttons 2 and 3 are off during the blink and the message, since events are handled
// meanwhile, and come back afterwards.
void Tracejado::TrataAcertoParcial(qint16 pChkGoodOpt)
{
    TracejadoCorrecaoHost& p = player();
    p.estado().blnAguardaCopia = false;
    copiaResposta_ = false;
    p.WriteDatabase(QStringLiteral("Wrong"), JuntaGabarito(pChkGoodOpt), false, false);

    ColoreErros(pChkGoodOpt);

    // The message: its text, then one line per kind of error found, each in its colour.
    message_ = TextoMensagemSistema(139);
    // Collects each code once, in the order in which the painted text first shows it. Codes 2, 0,
    // 2, 5 give 2, 0, 5; code 0 gets no line, nor does a kind that is not in the table.
    QList<qint16> codes;
    for (const QList<int>& positions : posicoesPintadas_)
        for (int position : positions)
            if (!codes.contains(alinhamento_.vetCodigosErro[position]))
                codes << alinhamento_.vetCodigosErro[position];
    const gapcheck::ErrorKinds& kinds = errorKinds();
    QTextDocument rtfMsg;
    rtf::setPlainText(rtfMsg, message_);
    QList<std::optional<quint32>> colors;
    for (qint16 code : codes) {
        if (!kinds.exists(code) || code == 0)
            continue;
        const QString line = kinds.descricao(code);
        QTextCursor end(&rtfMsg);
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(line);
        // A colour is appended for every line, even an unset one, so that the list stays in step
        // with the blocks when both are walked backwards. A description must be a single line,
        // because insertText starts a new block at a line break.
        colors << kinds.corDaTabela(code);
    }
    // The lines appended are the last blocks, one per kind.
    QTextBlock block = rtfMsg.lastBlock();
    for (int k = int(colors.size()) - 1; k >= 0 && block.isValid(); --k, block = block.previous()) {
        if (!colors[k])
            continue;
        QTextCursor c(block);
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat f;
        f.setForeground(toQColor(*colors[k]));
        c.mergeCharFormat(f);
    }

    p.setToolbarButtonEnabled(2, false);
    p.setToolbarButtonEnabled(3, false);
    if (ItemHost* h = host())
        h->AtualizaBarraExercicios();
    PiscaLacunas(pChkGoodOpt, false, 4);
    p.setToolbarPictureEnabled(12, false);
    p.LiberaCursor();
    p.estado().CameFromBox = true;
    Refresh();

    overwrite_ = true;
    p.MostraMensagem(rtf::plainText(rtfMsg), 1, 10, CatalogoSistema, 0, rtf::write(rtfMsg));

    p.AtualizaModoEscrita(overwrite_, true);
    p.setToolbarButtonEnabled(3, true);
    p.setToolbarButtonEnabled(2, true);
    if (ItemHost* h = host())
        h->AtualizaBarraExercicios();
    // With the number at 2, the next check refuses to judge while a "#" is left in a gap.
    setChanceCorrecao(2);
}

// Has two courses. With a percentage other than 0 and a try below 3, the right answers are shown,
// the gaps emptied and the item kept open for copying. With 0 percent, or from try 3 on, the
// result is final: the key is recorded, written into the boxes and locked.
void Tracejado::TrataErroTotal(qint16 pChkGoodOpt)
{
    TracejadoCorrecaoHost& p = player();
    setPontuacaoMaxima(0);
    const int tryNumber = ChanceCorrecao();

    // On try 1 with 100 percent this branch runs and leaves the number at 3, so a further wrong
    // check falls through to the final part.
    if (p.estado().sngPercentItem != 0 && tryNumber < 3) {
        // Wrong: the right answers are shown, to be copied.
        if (p.estado().strModoCorrecaoAtual.isEmpty()) {
            // The mode is filled in only when still empty. It is the block's type, except that a
            // block of type "NT" takes the type of its question.
            const QString tipoBloco = shared(&ModBD::rsBlocos).text(QStringLiteral("TipoBloco"));
            p.estado().strModoCorrecaoAtual = tipoBloco == u"NT"
                                                  ? shared(&ModBD::rsQuestoes).text(QStringLiteral("TipoQuestao"))
                                                  : tipoBloco;
        }
        p.WriteDatabase(QStringLiteral("Wrong"), JuntaGabarito(pChkGoodOpt), tryNumber != 1, false);
        doEvents();
        PiscaLacunas(1, true, 4);

        countPresent();
        message_ = TextoMensagemSistema(intQtdTextos_ >= 2 ? 193 : 192);
        // Every version that has text is listed, not just the chosen one, each on its own line,
        // for example "|=> I #am| here".
        for (int i = 1; i <= Versions; ++i)
            if (vetTextoPresente_[i - 1])
                message_ += QChar(10) + QStringLiteral("|=> ") + MontaFraseGabarito(i);

        for (GapBox* b : gapBoxes())
            if (!b->text().isEmpty()) {
                b->setAllTextColor(itemcolor::Blue);
                b->setBack(itemcolor::White);
            }
        p.setToolbarPictureEnabled(12, false);
        doEvents();
        for (GapBox* b : gapBoxes())
            b->setText(QString());
        doEvents();
        correctedTest();
        p.estado().blnAguardaCopia = true;
        copiaResposta_ = true;

        p.BotoesNavegacao(true);
        p.setToolbarButtonEnabled(2, false);
        p.setToolbarButtonEnabled(3, false);
        p.setToolbarButtonEnabled(10, p.EnablePNF());
        if (ItemHost* h = host())
            h->AtualizaBarraExercicios();
        p.LiberaCursor();
        p.estado().CameFromBox = true;
        Refresh();
        p.MostraMensagem(message_, 1, 10, CatalogoSistema, 0, QString());
        setChanceCorrecao(3);
        return;
    }

    // Wrong, final: the key is shown in red.
    QByteArray answerRow;
    // The lesson's row is remembered because the recording in between may move it. It is put back
    // before the audio is loaded; the bookmark stays empty, and nothing is put back, when there
    // was no row.
    if (isOpen(&ModBD::rsRespostas) && hasCurrent(*App::current().bd.rsRespostas))
        answerRow = App::current().bd.rsRespostas->Bookmark();
    setRefazResposta(true);
    p.estado().blnAguardaCopia = false;
    copiaResposta_ = false;
    ramoIP(pChkGoodOpt);

    const QString key = JuntaGabarito(pChkGoodOpt);
    // The record is written before LeGabarito, which edits the current row of rsRespostasAluno and
    // so needs the student's answer to be there.
    p.WriteDatabase(QStringLiteral("Wrong"), key, false, false);
    LeGabarito(key);

    int n = 0;
    for (GapBox* b : caixasDaVersao(pChkGoodOpt)) {
        ++n;
        b->setBack(itemcolor::White);
        QFont f = b->font();
        f.setStrikeOut(false);
        b->setFont(f);
        b->setText(vetRespostas_[pChkGoodOpt - 1][n - 1]);
        b->setAllTextColor(itemcolor::Red);
        b->setLocked(true);
        doEvents();
    }

    p.ColocaCheck(false, Index(), 0, 0, false);
    p.setCheckVisible(Index(), true);
    p.somCorrecao().TocaAudioCheck(false);
    p.estado().intIndiceObjeto = Index();
    setLocked(true);
    correctedTest();
    p.LockLacunasTrac(false, Index());
    resultadoCorrecao_ = 2;
    setModoOperacao(1);
    doEvents();
    p.EnableButtons();

    if (!answerRow.isEmpty())
        App::current().bd.rsRespostas->setBookmark(answerRow);

    p.setToolbarButtonEnabled(2, false);
    p.setToolbarButtonEnabled(3, false);
    if (ItemHost* h = host())
        h->AtualizaBarraExercicios();
    if (TracejadoHost* gh = gapHost())
        gh->focusPlayerCommand1();
    setChanceCorrecao(0);

    if (tipoSecaoAtual() != u"WP")
        carregaAudio();
    p.estado().blnCorrecaoPendente = false;
}

// ---------------------------------------------------------------------------------------------
// The answer key in the student database

bool Tracejado::LeOpcoesImpressao(qint16 pagina) const
{
    // True when no row of either link table in the student database still uses the page, so that
    // LeGabarito may delete it. The table names come from the fixed list because a query parameter
    // can stand only for a value.
    db::Database& aluno = *App::current().bd.dbAluno;
    for (const char* table : {"OpcoesFornecemImpressao", "RespostasFornecemImpressao"}) {
        auto rs = aluno.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE CodPagina = ?").arg(QLatin1String(table)),
                                    {pagina});
        if (rs->RecordCount() > 0)
            return false;
    }
    return true;
}

// Makes the student database hold the key as the answer. It writes the key to the answer row,
// removes the chosen option with its print links unless it already equals the key, then copies the
// lesson's matching right option and its links. rsRespostas and rsRespostasAluno must both stand
// on this answer when it is called.
void Tracejado::LeGabarito(const QString& gabarito)
{
    TracejadoCorrecaoHost& p = player();
    ModBD& bd = App::current().bd;
    db::Recordset& respostasAluno = shared(&ModBD::rsRespostasAluno);
    respostasAluno.Edit();
    respostasAluno.setValue(QStringLiteral("Gabarito"), trimBlanks(gabarito));
    respostasAluno.Update();
    // On the way from TrataErroTotal this is 0, as that handler sets the maximum to 0 at its
    // start.
    p.estado().PontosResposta = PontuacaoMaxima();

    // The lesson's right options of this answer.
    db::Recordset& respostas = shared(&ModBD::rsRespostas);
    const QVariantList key = answerKey(respostas);
    if (!bd.dbLivro)
        pel::raise(91);
    auto certas = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Opcoes WHERE ") + AnswerCriterion + QStringLiteral(" AND StatusOpcao <> 0"), key);

    // The student's chosen option, unless it holds the key already, goes with its print links.
    db::Recordset& opcoesAluno = shared(&ModBD::rsOpcoesAluno);
    const auto seekChosen = [&] {
        opcoesAluno.setIndex(QStringLiteral("Index1"));
        // The seven key values are followed by -1, the DAO value of True, to reach the option
        // marked as chosen.
        opcoesAluno.Seek(QStringLiteral("="), key + QVariantList{-1});
        return !opcoesAluno.NoMatch();
    };
    if (seekChosen()) {
        QString keyWithoutCr = gabarito;
        keyWithoutCr.remove(QChar(13));
        // When the texts are equal the option and its print links are already right, and leaving
        // here keeps them from being deleted and built again.
        if (opcoesAluno.text(QStringLiteral("ConteudoOpcao")) == keyWithoutCr)
            return;
        const QVariant codOpcao = opcoesAluno.value(QStringLiteral("CodOpcao"));
        db::Recordset& links = shared(&ModBD::rsOpcoesFornecemImpressaoAluno);
        db::Recordset& objetos = shared(&ModBD::rsObjetosImpressaoAluno);
        links.setIndex(QStringLiteral("Index1"));
        links.Seek(QStringLiteral("="), key + QVariantList{codOpcao});
        if (!links.NoMatch()) {
            // The values are copied out before the loop, since it deletes the link they come from,
            // and the page number is needed again after it.
            const QVariantList object = {links.value("CodPagina"), links.value("NomeObjeto"),
                                         links.value("IndiceObjeto")};
            const QVariantList option = key + QVariantList{codOpcao};
            // Checks the end of the recordset first and then every part of the link, so the loop
            // stops at the first row of another object, answer or option and deletes nothing
            // beyond this one.
            const auto sameLink = [&] {
                if (links.Eof() || !hasCurrent(links))
                    return false;
                const QVariantList here = {links.value("CodPagina"), links.value("NomeObjeto"),
                                           links.value("IndiceObjeto")};
                return here[0].toInt() == object[0].toInt() && here[1].toString() == object[1].toString()
                    && here[2].toInt() == object[2].toInt() && answerKey(links) == key
                    && links.value("CodOpcao").toInt() == codOpcao.toInt();
            };
            while (sameLink()) {
                objetos.setIndex(QStringLiteral("PrimaryKey"));
                objetos.Seek(QStringLiteral("="), object);
                if (!objetos.NoMatch())
                    objetos.Delete();
                links.Delete();
                // Deleting does not move the recordset; it has to step off the deleted row before
                // sameLink can read the next.
                links.MoveNext();
            }
            db::Recordset& paginas = shared(&ModBD::rsPaginasAluno);
            paginas.setIndex(QStringLiteral("PrimaryKey"));
            paginas.Seek(QStringLiteral("="), {object[0]});
            // The page goes only after its links are gone, because LeOpcoesImpressao would
            // otherwise still find them and keep it.
            if (!paginas.NoMatch() && LeOpcoesImpressao(qint16(object[0].toInt())))
                paginas.Delete();
        }
        // Sought again immediately before the deletion, so that Delete acts on the chosen option
        // and not on wherever the recordset may stand by now.
        if (seekChosen())
            opcoesAluno.Delete();
    }

    // The lesson's right option that holds the key takes the chosen option's place.
    if (!achaOpcaoDoGabarito(*certas, QStringLiteral("ConteudoOpcao"), gabarito))
        return;
    opcoesAluno.AddNew();
    for (const char* column : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                               "CodResposta", "CodOpcao", "StatusOpcao", "Caminho", "Mascara", "AudioOpcao"})
        opcoesAluno.setValue(QLatin1String(column), certas->value(QLatin1String(column)));
    QString conteudo = certas->text(QStringLiteral("ConteudoOpcao"));
    // Carriage return and line feed are replaced one by one, so a pair of them becomes two blanks.
    // The column is therefore left out of the plain copy above.
    conteudo.replace(QChar(13), QChar(32));
    conteudo.replace(QChar(10), QChar(32));
    opcoesAluno.setValue(QStringLiteral("ConteudoOpcao"), conteudo);
    opcoesAluno.Update();

    // Its print links, with their page objects.
    const QVariant codOpcao = certas->value(QStringLiteral("CodOpcao"));
    auto licaoLinks = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM OpcoesFornecemImpressao WHERE ")
                                                  + AnswerCriterion + QStringLiteral(" AND CodOpcao = ?"),
                                              key + QVariantList{codOpcao});
    db::Recordset& linksAluno = shared(&ModBD::rsOpcoesFornecemImpressaoAluno);
    db::Recordset& linksLicao = shared(&ModBD::rsOpcoesFornecemImpressao);
    linksAluno.setIndex(QStringLiteral("Index2"));
    linksLicao.setIndex(QStringLiteral("Index1"));
    for (; !licaoLinks->Eof(); licaoLinks->MoveNext()) {
        // Ten values without TipoSecao, in the order expected by both indexes set above: Index1 on
        // the lesson's links and Index2 on the student's. The same list is used for both searches.
        const QVariantList linkKey = {licaoLinks->value("CodLicao"),     licaoLinks->value("CodSecao"),
                                      licaoLinks->value("CodQuestao"),   licaoLinks->value("CodBloco"),
                                      licaoLinks->value("CodExercicio"), licaoLinks->value("CodResposta"),
                                      licaoLinks->value("CodOpcao"),     licaoLinks->value("CodPagina"),
                                      licaoLinks->value("NomeObjeto"),   licaoLinks->value("IndiceObjeto")};
        linksLicao.Seek(QStringLiteral("="), linkKey);
        if (linksLicao.NoMatch())
            continue;
        // A link the student already has is passed over, so neither the link nor its page object
        // is written a second time.
        linksAluno.Seek(QStringLiteral("="), linkKey);
        if (!linksAluno.NoMatch())
            continue;
        linksAluno.AddNew();
        for (const char* column : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                                   "CodResposta", "CodOpcao", "CodPagina", "NomeObjeto", "IndiceObjeto",
                                   "CampoRelacao", "Marcador"})
            linksAluno.setValue(QLatin1String(column), licaoLinks->value(QLatin1String(column)));
        linksAluno.Update();
        p.GravarObjetosImp(qint16(licaoLinks->intValue(QStringLiteral("CodPagina"))),
                           licaoLinks->text(QStringLiteral("NomeObjeto")),
                           qint16(licaoLinks->intValue(QStringLiteral("IndiceObjeto"))));
    }
}

} // namespace pel
