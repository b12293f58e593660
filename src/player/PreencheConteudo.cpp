// The exercise player's content of a screen-object row: the fillers that find its text and
// answer rows, the loaders of its pictures, and the number label beside its item.
#include "player/frmExercicios.h"

#include "player/LinhasObjetos.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "core/App.h"
#include "player/Numeracao.h"

namespace pel {

using namespace linhas;

// ---------------------------------------------------------------- content fillers

namespace {

// The screen object of the current rsObjetos row: CodTela, NomeObjeto, IndiceObjeto.
QVariantList objetoDaLinha(const db::Recordset& rs)
{
    // The order screen, name, index is what the seeks below expect, and PreencheEnunciadoBloco
    // relies on the screen being element 0 when it replaces it.
    return {rs.value(QStringLiteral("CodTela")), rs.value(QStringLiteral("NomeObjeto")),
            rs.value(QStringLiteral("IndiceObjeto"))};
}

// The text of a content column; a content row that is missing gives the empty text, so that
// the object still shows (empty), as a missing question does.
QString textoDe(const db::Recordset& rs, bool achou, const char* campo)
{
    // The column is read only when the search succeeded, so a failed search never lends the text
    // of whatever row the recordset stands on.
    return achou ? rs.text(QLatin1String(campo)) : QString();
}

// Both rows belong to the same answer (lesson to answer; text compared without case).
bool mesmaResposta(const db::Recordset& a, const db::Recordset& b)
{
    for (int i = 0; i < 7; ++i) {
        const QString campo = QLatin1String(kChave[i]);
        // The third key part is text, so " a " and "A" match; the other six are compared as
        // integers. One differing part is enough to end the comparison.
        if (i == 2) {
            if (trimBlanks(a.text(campo)).compare(trimBlanks(b.text(campo)), Qt::CaseInsensitive) != 0)
                return false;
        } else if (a.intValue(campo) != b.intValue(campo)) {
            return false;
        }
    }
    return true;
}

// Leaves a recordset on no row, so that what reads it next finds none instead of a row of
// another object.
void semLinha(db::Recordset& rs)
{
    // Moving past the last row is what makes Eof true. A recordset already at its end, an empty
    // one included, is left alone, as it may have no last row to go to.
    if (!rs.Eof()) {
        rs.MoveLast();
        rs.MoveNext();
    }
}

} // namespace

// Chooses the filler by the object's name; the result comes back through members such as
// strConteudoObjeto and through the rows the recordsets are left on, not through a return value. A
// name outside the chain changes nothing, so strConteudoObjeto keeps its earlier text.
void frmExercicios::PreencheConteudo(const QString& nome)
{
    if (nome == u"EnunciadoQuestao")
        PreencheEnunciadoQuestao();
    else if (nome == u"TxtIlustrQuestao")
        PreencheTxtIlustrQuestao();
    else if (nome == u"EnunciadoBloco")
        PreencheEnunciadoBloco();
    else if (nome == u"TxtIlustrBloco")
        PreencheTxtIlustrBloco();
    else if (nome == u"TextoExercicio")
        PreencheTextoExercicio();
    else if (nome == u"TxtIlustrExercicio")
        PreencheTxtIlustrExercicio();
    else if (nome == u"OrdenacaoOrigem")
        PreencheOrdenacaoOrigem();
    else if (nome == u"ConteudoResposta" || nome == u"TrueFalse" || nome == u"OrdenacaoSimples" ||
             nome == u"OrdenacaoDestino")
        PreencheObjetoResposta();
    else if (nome == u"Tracejado")
        PreencheTracejado();
    // Pictures find their rows when they are loaded (CarregaImagem...).
}

// Goes from the screen object to its link row, and from the first four key parts of that row to
// the question. If no question is found, the return comes before the assignment and
// strConteudoObjeto stays as it was on entry.
void frmExercicios::PreencheEnunciadoQuestao()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsQuestoesPreenchemObjetos;
    busca(link, "Index2", objetoDaLinha(*bd.rsObjetos));
    if (!busca(*bd.rsQuestoes, "PrimaryKey", chave(link, 4)))
        return;
    strConteudoObjeto = bd.rsQuestoes->text("Enunciado");
}

void frmExercicios::PreencheTxtIlustrQuestao()
{
    ModBD& bd = app_.bd;
    db::Recordset& texto = *bd.rsTextoIlustQuestao;
    busca(texto, "Index3", objetoDaLinha(*bd.rsObjetos));
    // The text comes from the illustrative text's own row; the question search decides whether it
    // is used and also leaves rsQuestoes on that question.
    if (busca(*bd.rsQuestoes, "PrimaryKey", chave(texto, 4)))
        strConteudoObjeto = texto.text("TextoIlustrativo");
    // Recorded even when no text was found, since it depends only on the object's row.
    NumeroTelaTxtIlustrQuestao = qint16(bd.rsObjetos->intValue("CodTela"));
}

void frmExercicios::PreencheEnunciadoBloco()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsBlocosPreenchemObjetos;
    QVariantList objeto = objetoDaLinha(*bd.rsObjetos);
    // The link is sought under the screen now open, not under the CodTela of the object's row as
    // in the other fillers.
    objeto[0] = bd.intTelaAtual;
    busca(link, "Index3", objeto);
    const bool achou = busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
    strConteudoObjeto = textoDe(*bd.rsBlocos, achou, "Enunciado");
}

void frmExercicios::PreencheTxtIlustrBloco()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsBlocosPreenchemObjetos;
    // Same route as the block statement, but with the row's own CodTela and another column of the
    // block.
    busca(link, "Index3", objetoDaLinha(*bd.rsObjetos));
    const bool achou = busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
    strConteudoObjeto = textoDe(*bd.rsBlocos, achou, "TextoIlustrativo");
}

void frmExercicios::PreencheTextoExercicio()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsExerciciosPreenchemObjetos;
    busca(link, "Index3", objetoDaLinha(*bd.rsObjetos));
    const QVariantList exercicio = chave(link, 6);
    const bool achou = busca(*bd.rsExercicios, "PrimaryKey", exercicio);
    // Nothing is read from the student's row here; the search leaves it on the same exercise as
    // rsExercicios, so the two cursors agree. It is tried only when the student's recordset has
    // rows.
    if (temLinhas(bd.rsExerciciosAluno.get()))
        busca(*bd.rsExerciciosAluno, "PrimaryKey", exercicio);
    strConteudoObjeto = textoDe(*bd.rsExercicios, achou, "TextoExercicio");
}

void frmExercicios::PreencheTxtIlustrExercicio()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsExerciciosPreenchemObjetos;
    busca(link, "Index3", objetoDaLinha(*bd.rsObjetos));
    const bool achou = busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6));
    strConteudoObjeto = textoDe(*bd.rsExercicios, achou, "TextoIlustrativo");
}

void frmExercicios::PreencheOrdenacaoOrigem()
{
    // An ordering source shows its exercise's illustrative text, not the exercise text.
    PreencheTxtIlustrExercicio();
}

// Finds the answer behind the current object and leaves the exercise, block, option and answer
// recordsets on the rows that belong to it. The link's seven-part key serves them all: its first
// six parts name the exercise, its first five the block.
void frmExercicios::PreencheObjetoResposta()
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    db::Recordset& link = *bd.rsRespostasPreenchemObjetos;
    busca(link, "Index2", objetoDaLinha(rs));
    const QVariantList resposta = chave(link, 7);
    const QVariantList exercicio = resposta.mid(0, 6);
    const bool temExercicio = busca(*bd.rsExercicios, "PrimaryKey", exercicio);
    busca(*bd.rsBlocos, "PrimaryKey", resposta.mid(0, 5));
    if (temLinhas(bd.rsExerciciosAluno.get()))
        busca(*bd.rsExerciciosAluno, "PrimaryKey", exercicio);
    const QString nome = rs.text("NomeObjeto");
    // A ConteudoResposta object takes neither the exercise text nor an option row here, so
    // strConteudoObjeto keeps its earlier value for it.
    if (nome != u"ConteudoResposta") {
        if (temExercicio)
            strConteudoObjeto = bd.rsExercicios->text("TextoExercicio");
        busca(*bd.rsOpcoes, "Index1", resposta);
    }
    // A missing answer leaves the option letters of the item before.
    if (busca(*bd.rsRespostas, "PrimaryKey", resposta) && nome == u"TrueFalse")
        strOpcoesPossiveis = bd.rsRespostas->text("OpcoesPossiveis");
    // Receives no key, only the database module, so it comes after the searches that place the
    // rows.
    estadoCorrecao.strModoCorrecaoAtual = modoCorrecao(bd);
}

// Fills a gap line: option 1 goes to strConteudoObjeto, options 2 to 10 to the same index of
// strTextoOpcao, and the answer's maximum points to sngPontuacaoTracejado, which is 0 without an
// answer.
void frmExercicios::PreencheTracejado()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsRespostasPreenchemObjetos;
    busca(link, "Index2", objetoDaLinha(*bd.rsObjetos));
    const QVariantList chaveLink = chave(link, 7);
    db::Recordset& resposta = *bd.rsRespostas;
    const bool temResposta = busca(resposta, "PrimaryKey", chaveLink);
    busca(*bd.rsBlocos, "PrimaryKey", chaveLink.mid(0, 5));
    estadoCorrecao.strModoCorrecaoAtual = modoCorrecao(bd);
    sngPontuacaoTracejado = temResposta ? float(resposta.doubleValue("MaxPontosResposta")) : 0.0f;
    // All ten texts are emptied before any return below, so an option that is missing or skipped
    // cannot show the text of the gap line filled before.
    strConteudoObjeto.clear();
    for (int i = 2; i <= 10; ++i)
        strTextoOpcao[i].clear();
    // Without its answer the gap line has no options: ten empty texts.
    if (!temResposta)
        return;
    db::Recordset& opcoes = *bd.rsOpcoes;
    if (!busca(opcoes, "Index1", chave(resposta, 7)))
        return;
    // The search stops on one option of the answer and the loop walks on from there, ending at the
    // first row of another answer. It therefore needs Index1 to keep an answer's options together.
    for (; !opcoes.Eof() && mesmaResposta(opcoes, resposta); opcoes.MoveNext()) {
        const QVariant conteudo = opcoes.value(QStringLiteral("ConteudoOpcao"));
        // A null content or the literal marker text leaves that option's slot empty, and the walk
        // goes on to the next row.
        if (conteudo.isNull() || conteudo.toString() == u"ERROR ERROR")
            continue;
        // The option's code, not its place in the walk, picks the slot: code 3 fills
        // strTextoOpcao[3] even if option 2 is absent. Codes outside 1 to 10 are ignored.
        const int cod = opcoes.intValue("CodOpcao");
        if (cod == 1)
            strConteudoObjeto = conteudo.toString();
        else if (cod >= 2 && cod <= 10)
            strTextoOpcao[cod] = conteudo.toString();
    }
}

// ---------------------------------------------------------------- picture loaders

void frmExercicios::CarregaImagemQuestao(int indice)
{
    ModBD& bd = app_.bd;
    // Disabled before any search, so the picture stays disabled whether or not a file is found for
    // it.
    if (FxImage* figura = objetos.ImagemQuestao.at(indice))
        figura->setEnabled(false);
    const int tela = bd.rsObjetos->intValue("CodTela");
    db::Recordset& link = *bd.rsQuestoesPreenchemObjetos;
    db::Recordset& imagens = *bd.rsImagensQuestoes;
    if (busca(link, "Index2", {tela, QStringLiteral("ImagemQuestao"), indice})) {
        const QVariantList questao = chave(link, 4);
        busca(*bd.rsQuestoes, "PrimaryKey", questao);
        // The picture's key is the question's four parts followed by screen and index, six values
        // in all, so one question can have different pictures on different screens.
        if (busca(imagens, "PrimaryKey", questao + QVariantList{tela, indice}))
            if (QWidget* w = elementoAtual())
                poe(w, "Filename", PathImagemLivroEx + imagens.text("NomeImagem"));
    } else {
        // A picture without its link shows nothing, and lends no statement audio.
        semLinha(imagens);
    }
    NumeroTelaImagemQuestaoValor = qint16(tela);
}

void frmExercicios::CarregaImagemBloco(int indice)
{
    ModBD& bd = app_.bd;
    if (FxImage* figura = objetos.ImagemBloco.at(indice))
        figura->setEnabled(false);
    const int tela = bd.rsObjetos->intValue("CodTela");
    db::Recordset& link = *bd.rsBlocosPreenchemObjetos;
    // Without a link the loader stops here, and rsBlocos and rsImagensBlocos stay on the rows they
    // had.
    if (!busca(link, "Index3", {tela, QStringLiteral("ImagemBloco"), indice}))
        return;
    const QVariantList bloco = chave(link, 5);
    busca(*bd.rsBlocos, "PrimaryKey", bloco);
    db::Recordset& imagens = *bd.rsImagensBlocos;
    if (busca(imagens, "PrimaryKey", bloco + QVariantList{tela, indice}))
        if (QWidget* w = elementoAtual())
            poe(w, "Filename", PathImagemLivroEx + imagens.text("NomeImagem"));
}

// Loads the picture of an exercise or of an answer item. The name chooses the link table and its
// index; after that all kinds share one path, since pictures are stored per exercise and told
// apart by screen, index and object name.
void frmExercicios::CarregaImagemExercicio(const QString& nome, int indice)
{
    ModBD& bd = app_.bd;
    if (nome == u"ImagemExercicio")
        if (FxImage* figura = objetos.ImagemExercicio.at(indice))
            figura->setEnabled(false);
    const int tela = bd.rsObjetos->intValue("CodTela");
    db::Recordset* link = nullptr;
    const char* indice3 = "Index2";
    if (nome == u"ImagemExercicio" || nome == u"OrdenacaoOrigem") {
        link = bd.rsExerciciosPreenchemObjetos.get();
        indice3 = "Index3";
    } else if (nome == u"MultiplaEscolha") {
        link = bd.rsOpcoesPreenchemObjetos.get();
    } else if (nome == u"TrueFalse" || nome == u"OrdenacaoDestino" || nome == u"OrdenacaoSimples") {
        link = bd.rsRespostasPreenchemObjetos.get();
    } else {
        // Leaving on any other name also guarantees that link is set when it is dereferenced
        // below.
        return;
    }
    if (!busca(*link, indice3, {tela, nome, indice}))
        return;
    // Option and answer links have their key cut to the six exercise parts too, because
    // rsImagensExercicios is keyed by exercise: six parts plus screen, index and name make nine.
    const QVariantList exercicio = chave(*link, 6);
    busca(*bd.rsExercicios, "PrimaryKey", exercicio);
    db::Recordset& imagens = *bd.rsImagensExercicios;
    if (!busca(imagens, "PrimaryKey", exercicio + QVariantList{tela, indice, nome}))
        return;
    QWidget* w = elementoAtual();
    if (!w)
        return;
    const QString arquivo = PathImagemLivroEx + imagens.text("NomeImagem");
    // The property is chosen by the name of the widget itself: a plain picture takes the path as
    // Filename, an answer item as Image.
    const QString alvo = w->objectName();
    if (alvo == u"ImagemExercicio")
        poe(w, "Filename", arquivo);
    else if (alvo == u"TrueFalse" || alvo == u"OrdenacaoOrigem" || alvo == u"OrdenacaoDestino" ||
             alvo == u"OrdenacaoSimples" || alvo == u"MultiplaEscolha")
        poe(w, "Image", arquivo);
}

// ---------------------------------------------------------------- item numbering

QString frmExercicios::FormataMascara(const QString& numero, const QString& mascara, const QString& sinal) const
{
    // The pel:: qualifier is needed: the member of the same name hides the free function inside
    // the class.
    return pel::FormataMascara(numero, mascara, sinal, app_.geral.strFormAtivo);
}

namespace {

// Maps an item's name to the collection holding its number label, which shares the item's index.
// An item not listed, such as OrdenacaoDestino, has no number, and both numbering methods stop at
// the failed lookup.
const std::map<QString, QString>& rotulosNumero()
{
    static const std::map<QString, QString> rotulos = {
        {"EnunciadoQuestao", "NumeroQuestao"},  {"EnunciadoBloco", "NumeroBloco"},
        {"TextoExercicio", "NumeroExercicio"},  {"DragDropOrigem", "NumeroDD"},
        {"MultiplaEscolha", "NumeroME"},        {"OrdenacaoOrigem", "NumeroOrdOrigem"},
        {"OrdenacaoSimples", "NumeroOrdSimples"}, {"TrueFalse", "NumeroTrueFalse"}};
    return rotulos;
}

// The auto-sized measuring label's size in twips.
QSize medida(QLabel* numero)
{
    // The label must adjust first, or size() would still give the measure of its previous text or
    // font.
    numero->adjustSize();
    return pixelsToTwips(numero->size());
}

} // namespace

// Gives null when no control is current, so callers test the result before using it.
QWidget* frmExercicios::elementoAtual() const
{
    const ControlArrayBase* c = estadoCorrecao.objControleAtual;
    return c ? c->element(estadoCorrecao.intIndiceObjeto) : nullptr;
}

// Dresses the current item's number label in the font and colour of the rsObjetos row and sizes
// it. Numero must already hold the formatted number, as it supplies both the caption and the
// measure.
void frmExercicios::FormataNumero(const QString& Objeto)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    QFont fonte(rs.text("TipoLetra"));
    // A missing, zero or negative size becomes 12 points, as QFont accepts only sizes above zero.
    fonte.setPointSizeF(rs.doubleValue("TamanhoLetra") > 0 ? rs.doubleValue("TamanhoLetra") : 12.0);
    fonte.setBold(rs.boolValue("Negrito"));
    fonte.setUnderline(rs.boolValue("Sublinhado"));
    fonte.setItalic(rs.boolValue("Italico"));
    fonte.setStrikeOut(rs.boolValue("Riscado"));
    // Set before the lookup because the measuring below and PosicionaNumeracao both depend on this
    // font.
    Numero->setFont(fonte);

    const auto it = rotulosNumero().find(Objeto);
    if (it == rotulosNumero().end())
        return;
    auto* label = static_cast<FxRText*>(objetos.colecao(it->second)->element(estadoCorrecao.intIndiceObjeto));
    if (!label)
        return;
    // The caption and the height are taken while Numero still holds the real number; the "w."
    // written further down replaces it.
    label->setCaption(Numero->text());
    const QSize texto = medida(Numero);
    if (Objeto == u"TextoExercicio" || Objeto == u"MultiplaEscolha") {
        // Exercise and option numbers keep the width of "w." in the item's font, so that the
        // texts beside them line up whatever the number.
        label->setAutoSize(false);
        label->setHeight(texto.height());
        Numero->setText(QStringLiteral("w."));
        label->setWidth(medida(Numero).width());
    } else {
        label->Move(label->Left(), label->Top(), texto.width(), texto.height());
    }
    label->setFont(fonte);
    label->setFontSize(fonte.pointSizeF());
    // Read as 64 bits and then narrowed, so a colour value above the signed 32-bit range is not
    // lost.
    label->setForeColor(quint32(rs.value(QStringLiteral("CorNumero")).toLongLong()));
}

// Places the number label to the left of its item, in twips. It runs after FormataNumero, whose
// label width and Numero font it uses.
void frmExercicios::PosicionaNumeracao()
{
    QWidget* item = elementoAtual();
    if (!item)
        return;
    const QString nome = item->objectName();
    const auto it = rotulosNumero().find(nome);
    if (it == rotulosNumero().end())
        return;
    auto* label = static_cast<FxRText*>(objetos.colecao(it->second)->element(estadoCorrecao.intIndiceObjeto));
    if (!label)
        return;
    const int L = le(item, "Left").toInt();
    const int T = le(item, "Top").toInt();
    const double s = Numero->font().pointSizeF();
    int W = label->Width();
    if (nome == u"EnunciadoQuestao" || nome == u"EnunciadoBloco" || nome == u"DragDropOrigem") {
        // Leaves 105 twips between label and item: with L = 1000 and W = 200 the label starts at
        // 695 and ends at 895.
        label->Move(L - W - 105, T);
    } else if (nome == u"TextoExercicio") {
        // Fixed widths replace the measured one only strictly between 10 and 12 points, or below
        // 10. At exactly 10, and from 12 up, the measured width stands.
        if (s > 10 && s < 12)
            W = 265;
        else if (s < 10)
            W = 269;
        const QString numero = trimBlanks(label->Caption());
        if (!numero.isEmpty() && isNumeric(numero)) {
            const double n = val(numero);
            // Wider numbers get more room: at 11 points "19" keeps 265 and starts at L - 370,
            // while "20" takes 330 and starts at L - 435. At 12 points the change comes at 10.
            // Non-numeric captions are not widened.
            if ((s == 12 && n > 9) || (s == 11 && n > 19))
                W = 330;
        }
        label->Move(L - W - 105, T, W);
    } else if (nome == u"MultiplaEscolha") {
        // The width of "w." is measured again at the label's own font size, which may differ from
        // the size Numero holds at this point.
        QFont f = Numero->font();
        f.setPointSizeF(label->FontSize());
        Numero->setFont(f);
        Numero->setText(QStringLiteral("w."));
        label->setAutoSize(false);
        W = medida(Numero).width();
        label->setAlignment(0);
        label->setTextX(-5);
        label->Move(L - W - 65, T + 30, W);
    } else if (nome == u"OrdenacaoOrigem") {
        // The label is moved with its old width and widened afterwards, so below 12 points its
        // right edge ends 95 twips from the item instead of 105.
        label->Move(L - W - 105, T + 20);
        if (s < 12)
            label->setWidth(W + 10);
    } else if (nome == u"TrueFalse") {
        // Widened before the move, so the gap to the item remains 105 and the extra 10 twips
        // extend to the left.
        if (s < 12)
            W += 10;
        label->Move(L - W - 105, T + 120, W);
    } else if (nome == u"OrdenacaoSimples") {
        label->Move(L - W - 105, T + 120);
    }
}

} // namespace pel
