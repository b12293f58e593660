/*
 * Builds the lesson database's description as one list of tables, each with its columns and
 * indexes, and hands it to the generic lookup and creation functions. Small helpers supply the
 * column groups that tables share; chain() gives the key columns and chainNames() the same names
 * as text, from which pk() and ix() make index definitions. buildFormat() combines them on the
 * first call of lessonDatabaseFormat(), and the result is kept for the run. findLessonTable() and
 * createLessonDatabase() both read that list, so a change here reaches lookup and creation alike.
 */
#include "core/LessonDatabaseFormat.h"

#include "database/Database.h"

namespace pel {

namespace {

using T = ColumnType;

// Sizes of text columns. Names of objects and kinds are short; file names
// use the largest plain text column; statements and texts hold RTF, so they
// are memos.
constexpr int kKind = 2;     // "PT", "TF", "ST", "VF", ...
// Also the size of CampoRelacao, NomeAluno, Turma and OpcoesPossiveis, so a change made for object
// names alters those columns as well.
constexpr int kName = 50;    // object names, column names, fonts, masks
constexpr int kTitle = 100;  // lesson, section and audio-section titles
// TextoPalavra, which holds a word's text and not a file name, uses this size too.
constexpr int kFile = 255;   // picture, sound and video file names
constexpr int kSign = 5;     // SinalMascara, as the start-up upgrade adds it

// The size matters for text columns, which all pass one in this format; the other types, memos
// included, leave it at 0. Names are read as Latin-1, so keep them plain ASCII.
ColumnFormat col(const char* name, T type, int size = 0)
{
    return {QString::fromLatin1(name), type, size};
}

// The content key chain; a table at level n starts with its first n columns.
QList<ColumnFormat> chain(int n)
{
    // The order is the rule here: each level adds its own number after those of the levels above
    // it. A column inserted in the middle would shift every chain(n) beyond it, and with it the
    // columns and the indexes of the tables at those levels.
    static const QList<ColumnFormat> all = {
        col("CodLicao", T::Short),   col("CodSecao", T::Short),     col("TipoSecao", T::Text, kKind),
        col("CodQuestao", T::Short), col("CodBloco", T::Short),     col("CodExercicio", T::Short),
        col("CodResposta", T::Short), col("CodOpcao", T::Short),
    };
    // chain(4) gives CodLicao, CodSecao, TipoSecao and CodQuestao, the key of a question; chain(5)
    // adds CodBloco. The section level takes three columns, because its kind is part of its key. A
    // count above 8 gives all eight.
    return all.mid(0, n);
}

// Takes the names from chain() instead of repeating them, so that a table's key columns and the
// indexes over them cannot drift apart. chainNames(4) is "CodLicao, CodSecao, TipoSecao,
// CodQuestao", a form that more names can be appended to before split() takes it apart again.
QString chainNames(int n)
{
    QStringList names;
    for (const ColumnFormat& c : chain(n))
        names << c.name;
    return names.join(QLatin1String(", "));
}

// A control of an exercise screen.
QList<ColumnFormat> screenObject()
{
    // The names and their order match the text obj in buildFormat(), which indexes these columns;
    // change both together. The tables ending in PreenchemObjetos append this group to a chain to
    // tie a piece of content to the control that shows it.
    return {col("CodTela", T::Short), col("NomeObjeto", T::Text, kName), col("IndiceObjeto", T::Short)};
}

// An object of a workbook page, with the column whose value it prints.
QList<ColumnFormat> pageObject()
{
    return {col("CodPagina", T::Short), col("NomeObjeto", T::Text, kName), col("IndiceObjeto", T::Short)};
}

QList<ColumnFormat> printLink()
{
    // Used by the print tables from questions down to options. IdentificacaoForneceImpressao has
    // CampoRelacao but no Marcador, and SecoesFornecemImpressao has neither, so those two start
    // from pageObject() directly.
    return pageObject() + QList<ColumnFormat>{col("CampoRelacao", T::Text, kName), col("Marcador", T::Short)};
}

QList<ColumnFormat> numbering()
{
    // Goes after the content columns of questions, blocks, exercises, answers, options and
    // PalavrasAssociadas. Secoes does not use this group: it has a Mascara column but no
    // SinalMascara.
    return {col("Mascara", T::Text, kName), col("SinalMascara", T::Text, kSign)};
}

// Turns a comma-separated list into column names and keeps their order, which becomes the column
// order of the index.
QStringList split(const QString& columns)
{
    // Trimming lets the lists be written with a space after each comma. Empty parts are not
    // dropped, so a stray comma at the end would produce a column with an empty name.
    QStringList out;
    for (const QString& c : columns.split(QLatin1Char(',')))
        out << c.trimmed();
    return out;
}

// Fixes the index name to "PrimaryKey", so a table can use this at most once; its other indexes
// come from ix(), which leaves both flags off.
IndexFormat pk(const QString& columns)
{
    return {QStringLiteral("PrimaryKey"), split(columns), true, true};
}

// The columns parameter is a QString so that a call can pass a plain literal or a sum such as Q +
// ", CodTela". With Q holding four names, that sum splits into five columns, CodTela last.
IndexFormat ix(const char* name, const QString& columns)
{
    return {QString::fromLatin1(name), split(columns), false, false};
}

// Key texts for the levels from question to option, used wherever an index covers a whole level.
// They are filled during static initialisation and buildFormat() reads them, so
// lessonDatabaseFormat() must not be called from another file's static initialiser: the indexes
// could be built from texts that are still empty, and the list is built only once.
const QString kQuestion = chainNames(4);
const QString kBlock = chainNames(5);
const QString kExercise = chainNames(6);
const QString kAnswer = chainNames(7);
const QString kOption = chainNames(8);

// Each entry is a table name, its columns and its indexes; an empty last list means a table
// without any index. Columns are put together by adding lists, so their order in the table is the
// order of the terms. Single-letter names stand for the key texts, to keep the index lists
// readable.
QList<TableFormat> buildFormat()
{
    // The section key, written out by hand: it must stay equal to the first three names of
    // chain(). Index texts that need only part of it, such as "CodLicao, TipoSecao", are literals
    // as well and do not follow a change in chain() either.
    const QString S = QStringLiteral("CodLicao, CodSecao, TipoSecao");
    const QString Q = kQuestion;
    const QString B = kBlock;
    const QString E = kExercise;
    const QString R = kAnswer;
    // Names the columns of screenObject() in the same order. Indexes starting with it go from a
    // control to its content, while those starting with a chain key go from the content to its
    // controls.
    const QString obj = QStringLiteral("CodTela, NomeObjeto, IndiceObjeto");
    // The names of audioKey followed by the two word-section columns. SecoesPalavras and Palavras
    // both contain these five columns, and Palavras extends the text for its longer indexes.
    const QString words = QStringLiteral("CodLicao, CodSecaoAudio, TipoSecaoAudio, CodSecaoPalavras, TipoSecaoPalavras");
    // Key of an audio section, used in place of chain(3): only CodLicao is shared, and the
    // section's number and kind have column names of their own.
    const QList<ColumnFormat> audioKey = {col("CodLicao", T::Short), col("CodSecaoAudio", T::Short),
                                          col("TipoSecaoAudio", T::Text, kKind)};
    // Not audioKey plus CodQuadro: the second column is spelled CodSecAudio here and CodSecaoAudio
    // there. Quadros and WordGroup use this spelling, so the two lists cannot be merged.
    const QList<ColumnFormat> frameKey = {col("CodLicao", T::Short), col("CodSecAudio", T::Short),
                                          col("TipoSecaoAudio", T::Text, kKind), col("CodQuadro", T::Short)};
    // Kept apart from pictureFiles because ImagensExercicios puts NomeObjeto between the two
    // groups. That column is also part of its primary key, so one picture number can occur for
    // several objects of the same exercise and screen.
    const QList<ColumnFormat> picture = {col("CodTela", T::Short), col("CodImagem", T::Short)};
    const QList<ColumnFormat> pictureFiles = {col("NomeImagem", T::Text, kFile), col("AudioImagem", T::Text, kFile)};

    // Some indexes of a table cover the same columns under different names: in Secoes, Index5
    // repeats the primary key. An index is chosen by its name, so equal columns do not make one of
    // them redundant. The print tables of questions, blocks and exercises carry the chain down to
    // the answer, chain(7), although their Index1 stops at their own level. Index1 of
    // OpcoesFornecemImpressao is written out in full because it leaves out TipoSecao, and so
    // cannot start from kOption; its ten columns make it the longest index here.
    return {
        {"Identificacao",
         {col("Obra", T::Text, 10), col("IdiomaLivro", T::Text, 20), col("Projeto", T::Text, kName),
          col("Infantil", T::Bit)},
         {}},
        {"IdentificacaoForneceImpressao",
         QList<ColumnFormat>{col("Obra", T::Text, 10), col("Livro", T::Text, 10)} + pageObject() +
             QList<ColumnFormat>{col("CampoRelacao", T::Text, kName), col("NomeAluno", T::Text, kName),
                                 col("Turma", T::Text, kName), col("IdiomaLivro", T::Text, 20),
                                 col("IdiomaSetup", T::Text, 20)},
         {ix("Index1", "Obra, Livro, CodPagina")}},
        {"Objetos",
         screenObject() +
             QList<ColumnFormat>{
                 col("OrdemTela", T::Short), col("OrdemTabulacao", T::Short), col("PlayOrder", T::Short),
                 col("PosicaoEsquerda", T::Single), col("PosicaoSuperior", T::Single), col("Altura", T::Single),
                 col("Largura", T::Single), col("CorFundo", T::Long), col("CorLetra", T::Long),
                 col("CorBorda", T::Long), col("CorNumero", T::Long), col("CorTransparencia", T::Long),
                 col("Transparencia", T::Bit), col("Sombra", T::Bit), col("ObjetoVirtual", T::Bit),
                 col("Acerto", T::Bit), col("TipoLetra", T::Text, kName), col("TamanhoLetra", T::Single),
                 col("Negrito", T::Bit), col("Italico", T::Bit), col("Sublinhado", T::Bit), col("Riscado", T::Bit),
                 col("Alinhamento", T::Short), col("AlinhamentoLacuna", T::Short), col("ClickMode", T::Short),
                 col("EstiloBorda", T::Short), col("LarguraBorda", T::Short), col("TipoDesenho", T::Short),
                 col("QtdCaracteres", T::Short), col("MaxLen", T::Short), col("Start", T::Short),
                 col("ImagemTela", T::Text, kFile), col("SomTela", T::Text, kFile),
                 col("ScrollAreaTop", T::Single), col("ScrollAreaBottom", T::Single),
                 col("ScrollAreaLeft", T::Single), col("ScrollAreaRight", T::Single), col("Direcao", T::Short)},
         {pk(obj), ix("Index1", obj), ix("Index2", "CodTela, NomeObjeto")}},
        {"ObjetosImpressao",
         pageObject() + QList<ColumnFormat>{col("PosicaoEsquerda", T::Single), col("PosicaoSuperior", T::Single),
                                            col("Altura", T::Single), col("Largura", T::Single),
                                            col("TipoLetra", T::Text, kName), col("TamanhoLetra", T::Single),
                                            col("Negrito", T::Bit), col("MaxLen", T::Short), col("Start", T::Short),
                                            col("Fixado", T::Bit), col("Tipo", T::Text, kName)},
         {pk("CodPagina, NomeObjeto, IndiceObjeto"), ix("Index1", "CodPagina, NomeObjeto")}},
        {"Paginas",
         {col("CodPagina", T::Short), col("ImagemPagina", T::Text, kFile), col("TipoImagem", T::Text, 10)},
         {pk("CodPagina")}},
        {"Licoes", {col("CodLicao", T::Short), col("TituloLicao", T::Text, kTitle)}, {pk("CodLicao")}},
        {"LicoesPreenchemObjetos", chain(1) + screenObject(), {}},
        {"Secoes",
         chain(3) + QList<ColumnFormat>{col("NomeSecao", T::Text, kTitle), col("MenuLicao", T::Bit),
                                        col("Tabela", T::Bit), col("Mascara", T::Text, kName),
                                        col("MaxPontosSecao", T::Short), col("MaxTempoPT", T::Text, 20)},
         {pk(S), ix("Index1", "CodLicao, CodSecao"), ix("Index2", "CodLicao"), ix("Index3", "CodLicao, TipoSecao"),
          ix("Index4", "CodLicao, MenuLicao"), ix("Index5", "CodLicao, CodSecao, TipoSecao")}},
        {"SecoesFornecemImpressao", chain(3) + pageObject(), {ix("Index1", S)}},
        {"SecoesPreenchemObjetos", chain(3) + screenObject(), {}},
        {"Questoes",
         chain(4) + QList<ColumnFormat>{col("TipoQuestao", T::Text, kKind), col("Enunciado", T::Memo),
                                        col("AudioEnunciado", T::Text, kFile), col("IndicaLivre", T::Bit),
                                        col("IndicaSlider", T::Bit)} +
             numbering() + QList<ColumnFormat>{col("CodMsg", T::Short)},
         {pk(Q), ix("Index1", S)}},
        {"QuestoesFornecemImpressao", chain(7) + printLink(), {ix("Index1", Q)}},
        {"QuestoesPreenchemObjetos", chain(4) + screenObject(),
         {ix("Index1", Q), ix("Index2", obj), ix("Index3", "CodLicao, CodSecao"), ix("Index4", Q + ", CodTela"),
          ix("Index5", Q + ", NomeObjeto"), ix("Index6", Q + ", NomeObjeto, IndiceObjeto"), ix("Index7", "CodTela")}},
        {"TextoIlustQuestao",
         chain(4) + QList<ColumnFormat>{col("CodTela", T::Short), col("NomeObjeto", T::Text, kName),
                                        col("CodObjeto", T::Short), col("TextoIlustrativo", T::Memo),
                                        col("AudioTextoIlustrativo", T::Text, kFile),
                                        col("LinkEnuncQuestao", T::Bit), col("IndicaSlider", T::Bit)},
         {ix("Index1", Q), ix("Index2", Q + ", CodTela, CodObjeto, NomeObjeto"),
          ix("Index3", "CodTela, NomeObjeto, CodObjeto"), ix("Index4", Q + ", IndicaSlider"),
          ix("Index5", Q + ", NomeObjeto, CodObjeto"), ix("Index6", "CodTela")}},
        {"Blocos",
         chain(5) + QList<ColumnFormat>{col("TipoBloco", T::Text, kKind), col("Enunciado", T::Memo),
                                        col("TextoIlustrativo", T::Memo), col("AudioEnunciado", T::Text, kFile),
                                        col("AudioTextoIlustrativo", T::Text, kFile)} +
             numbering(),
         {pk(B)}},
        {"BlocosPreenchemObjetos", chain(5) + screenObject(),
         {ix("Index1", Q), ix("Index2", B), ix("Index3", obj), ix("Index4", B + ", CodTela"),
          ix("Index5", Q + ", CodTela")}},
        {"BlocosFornecemImpressao", chain(7) + printLink(), {ix("Index1", B)}},
        {"Exercicios",
         chain(6) + QList<ColumnFormat>{col("TextoExercicio", T::Memo), col("TextoIlustrativo", T::Memo),
                                        col("AudioTexto", T::Text, kFile),
                                        col("AudioTextoIlustrativo", T::Text, kFile),
                                        col("AudioResposta", T::Text, kFile), col("IndicaExemplo", T::Bit),
                                        col("IndicaLivre", T::Bit), col("MaxPontosExercicio", T::Single)} +
             numbering(),
         {pk(E), ix("Index1", Q), ix("Index2", B), ix("Index3", S)}},
        {"ExerciciosFornecemImpressao", chain(7) + printLink(), {ix("Index1", E)}},
        {"ExerciciosPreenchemObjetos", chain(6) + screenObject(),
         {ix("Index1", Q), ix("Index2", E), ix("Index3", obj), ix("Index4", "CodTela"),
          ix("Index5", Q + ", CodTela"), ix("Index6", E + ", NomeObjeto")}},
        {"Respostas",
         chain(7) + QList<ColumnFormat>{col("MaxPontosResposta", T::Single), col("AudioResposta", T::Text, kFile),
                                        col("InicioFrase", T::Bit), col("OpcoesPossiveis", T::Text, kName)} +
             numbering(),
         {pk(R), ix("Index1", Q)}},
        {"RespostasFornecemImpressao", chain(7) + printLink(), {}},
        {"RespostasPreenchemObjetos", chain(7) + screenObject(),
         {ix("Index1", Q), ix("Index2", obj), ix("Index3", R), ix("Index4", E), ix("Index5", R + ", NomeObjeto"),
          ix("Index6", Q + ", CodTela"), ix("Index7", R + ", CodTela"), ix("Index8", S + ", CodTela"),
          ix("Index9", Q + ", CodTela, NomeObjeto, IndiceObjeto"), ix("Index10", "CodTela")}},
        {"Opcoes",
         chain(8) + QList<ColumnFormat>{col("ConteudoOpcao", T::Memo), col("StatusOpcao", T::Bit),
                                        col("Caminho", T::Short), col("AudioOpcao", T::Text, kFile)} +
             numbering(),
         {pk(kOption), ix("Index1", R), ix("Index2", R + ", StatusOpcao"), ix("Index3", Q),
          ix("Index4", S + ", StatusOpcao, Caminho"), ix("Index5", Q + ", StatusOpcao")}},
        {"OpcoesFornecemImpressao", chain(8) + printLink(),
         {ix("Index1", "CodLicao, CodSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao, CodPagina, "
                       "NomeObjeto, IndiceObjeto")}},
        {"OpcoesPreenchemObjetos", chain(8) + screenObject(),
         {ix("Index1", Q), ix("Index2", obj), ix("Index3", R), ix("Index4", Q + ", CodTela"), ix("Index5", E),
          ix("Index6", R + ", CodTela"), ix("Index7", kOption), ix("Index8", S + ", CodTela"),
          ix("Index9", "CodTela")}},
        {"ImagensQuestoes", chain(4) + picture + pictureFiles + QList<ColumnFormat>{col("IndicaSlider", T::Bit)},
         {pk(Q + ", CodTela, CodImagem"), ix("Index1", Q), ix("Index2", Q + ", IndicaSlider"),
          ix("Index3", Q + ", CodTela, CodImagem"), ix("Index4", Q + ", CodImagem")}},
        {"ImagensBlocos", chain(5) + picture + pictureFiles,
         {pk(B + ", CodTela, CodImagem"), ix("Index1", B + ", CodTela"), ix("Index2", "CodTela, NomeImagem, CodImagem")}},
        {"ImagensExercicios",
         chain(6) + picture + QList<ColumnFormat>{col("NomeObjeto", T::Text, kName)} + pictureFiles,
         {pk(E + ", CodTela, CodImagem, NomeObjeto"), ix("Index1", E + ", CodTela"),
          ix("Index2", "CodTela, NomeImagem, CodImagem")}},
        {"Formatacao",
         {col("TipoSecaoPalavras", T::Text, kKind), col("FundoNormal", T::Long), col("LetraNormal", T::Long),
          col("FundoExecucao", T::Long), col("LetraExecucao", T::Long)},
         {ix("Index1", "TipoSecaoPalavras")}},
        {"SecoesAudios",
         audioKey + QList<ColumnFormat>{col("TituloSecaoAudio", T::Text, kTitle), col("SomSecaoAudio", T::Text, kFile),
                                        col("ImagemSecaoAudio", T::Text, kFile)},
         {ix("Index1", "CodLicao, TipoSecaoAudio"), ix("Index2", "CodLicao, CodSecaoAudio, TipoSecaoAudio")}},
        {"SecoesPalavras",
         audioKey + QList<ColumnFormat>{col("CodSecaoPalavras", T::Short), col("TipoSecaoPalavras", T::Text, kKind)},
         {ix("Index1", words), ix("Index2", "CodLicao, CodSecaoAudio, TipoSecaoAudio")}},
        {"Palavras",
         audioKey +
             QList<ColumnFormat>{col("CodSecaoPalavras", T::Short), col("TipoSecaoPalavras", T::Text, kKind)} +
             screenObject() +
             QList<ColumnFormat>{col("CodSeqPalavra", T::Short), col("CodTelaExercicio", T::Short),
                                 col("TextoPalavra", T::Text, kFile), col("SomPalavra", T::Text, kFile),
                                 col("Explicacao", T::Memo), col("FormatacaoRTF", T::Memo)},
         {ix("Index1", words), ix("Index2", words + ", NomeObjeto, IndiceObjeto, Codtela"),
          ix("Index3", words + ", NomeObjeto, IndiceObjeto, Codtela, CodSeqPalavra"), ix("Index4", words + ", Codtela"),
          ix("Index5", words + ", Codtela, CodSeqPalavra"), ix("Index6", words + ", CodSeqPalavra"),
          ix("Index7", "CodLicao, TipoSecaoPalavras, CodTelaExercicio")}},
        // Opened with the others but never read: a lesson's animations.
        {"Animacao", {col("CodLicao", T::Short), col("CodAnimacao", T::Short), col("ArqAnimacao", T::Text, kFile)}, {}},
        {"PalavrasAssociadas",
         chain(8) + QList<ColumnFormat>{col("ConteudoOpcao", T::Memo), col("StatusOpcao", T::Bit)} + numbering(),
         {pk(kOption), ix("Index1", R + ", StatusOpcao")}},
        // Opened on demand by the parts that use them.
        {"MsgEstimulo", {col("CodMsg", T::Short), col("DescricaoMsg", T::Memo), col("Aleatoria", T::Bit)},
         {pk("CodMsg")}},
        {"Video",
         {col("CodLicao", T::Short), col("CodVideo", T::Short), col("Titulo", T::Text, kTitle),
          col("ArqVideo", T::Text, kFile), col("Tipo", T::Text, kKind)},
         {ix("Index1", "Codlicao, CodVideo")}},
        {"Quadros", frameKey + QList<ColumnFormat>{col("TituloQuadro", T::Text, kTitle)}, {}},
        {"WordGroup",
         frameKey + QList<ColumnFormat>{col("CodWordGroup", T::Short), col("Start", T::Long), col("Len", T::Long)},
         {}},
        {"ObjContemObj",
         {col("CodTelaPai", T::Short), col("NomeObjetoPai", T::Text, kName), col("IndiceObjetoPai", T::Short),
          col("CodTelaFilho", T::Short), col("NomeObjetoFilho", T::Text, kName), col("IndiceObjetoFilho", T::Short)},
         {}},
    };
}

} // namespace

const QList<TableFormat>& lessonDatabaseFormat()
{
    // Built on the first call, when the key texts above are ready, and never changed afterwards.
    // Callers receive a reference to this one list, which stays valid until the program ends.
    static const QList<TableFormat> format = buildFormat();
    return format;
}

// Searches the shared list and not a temporary copy, so a pointer into it outlives the call.
const TableFormat* findLessonTable(const QString& name) { return findTable(lessonDatabaseFormat(), name); }

// Passes on the complete list, including the tables opened on demand and those without indexes, so
// nothing has to be added when such a table is first opened.
void createLessonDatabase(db::Database& database) { createTables(database, lessonDatabaseFormat()); }

} // namespace pel
