// Media files that the rows below name, relative to the content root
// (BookMedia.cpp makes each of them):
//
//   SOM\LIVRO\EX\  statements of the questions:
//       L1S1Q1.mp3 L1S1Q2.mp3 L1S2Q1.mp3 L1S2Q2.mp3 L1S2Q3.mp3 L1S3Q1.mp3 L1S4Q1.mp3 L1S4Q2.mp3
//       L2S1Q1.mp3 L2S1Q2.mp3 L2S2Q1.mp3 L2S2Q2.mp3 L2S2Q3.mp3 L2S3Q1.mp3 L2S4Q1.mp3 L2S4Q2.mp3
//       L3S1Q1.mp3 L3S1Q2.mp3 L3S2Q1.mp3 L3S2Q2.mp3 L3S2Q3.mp3 L3S3Q1.mp3 L3S4Q1.mp3 L3S4Q2.mp3
//     illustrative texts and pictures of each lesson's first question:
//       L1S1Q1T.mp3 L2S1Q1T.mp3 L3S1Q1T.mp3 L1S1Q1P.mp3 L2S1Q1P.mp3 L3S1Q1P.mp3
//   SOM\LIVRO\ST\  L1ST1.mp3 L2ST1.mp3 L3ST1.mp3 L3ST2.mp3   (situations)
//   SOM\LIVRO\CL\  L2CL1.mp3                                (cloze text)
//   SOM\LIVRO\PR\  L2PR1.mp3                                (print text)
//   SOM\LIVRO\VC\  hello.mp3 goodbye.mp3 teacher.mp3 student.mp3   (vocabulary list)
//   SOM\LIVRO\VF\  name.mp3 am.mp3 is.mp3                   (words of an exercise screen)
//   IMAGEM\LIVRO\   L1S1Q1.jpg L2S1Q1.jpg L3S1Q1.jpg        (question pictures)
//                    L1S1Q2E1.jpg L3S1Q2E1.jpg L2S1Q1B1.jpg L2S1Q2E1.jpg
//                        (exercise, block and item pictures: ExercisePictures.cpp)
//                    VOCAB1.jpg                              (word-list screens)
//                    PAG01.jpg PAG02.jpg                     (workbook pages)
//   IMAGEM\SISTEMA\TLA_AUD\TLA_FDO\IMG_FDO\   backgrounds of the audio sections:
//       L1ST1.jpg L2ST1.jpg L2CL1.jpg L2PR1.jpg L3ST1.jpg L3ST2.jpg
//   VIDEO\LIVRO\    L1V1.mp4 L2V1.mp4 L2V2.mp4 TRAILER.mp4   (lesson videos, the trailer)
#include "LessonContent.h"

#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace pel::mkcourse {

namespace {

// The book: code "KE", part 1, so the file is KE1.mdb (three characters).
constexpr char kFileName[] = "KE1.mdb";
constexpr char kBook[] = "KE";
constexpr char kBookPart[] = "01";
// The background of the exercise screens (a pale cream, 0x00BBGGRR).
constexpr int kScreenColour = 0x00E6F5FA;

using Values = QList<std::pair<QString, QVariant>>;

// One option of a choice item; branch is the question an "IP" section goes
// to when the option is chosen (0: none).
struct Choice {
    const char* text;
    bool right;
    int branch = 0;
};

// An exercise: a true-or-false statement (answer "T" or "F"), a gap line
// (answer is the text with its gaps in brackets), or a choice (choices).
struct Exercise {
    const char* text;
    const char* answer = nullptr;
    QList<Choice> choices = {};
};

struct Question {
    const char* type; // "TF", "MS", "MC", "EL"
    const char* statement;
    QList<Exercise> exercises;
};

struct Section {
    const char* kind;
    const char* name;
    const char* maxTime; // time limit of a timed test
    QList<Question> questions;
};

struct Lesson {
    const char* title;
    QList<Section> sections;
};

// Four sections a lesson: an ordinary exercise section, a branching one,
// one listed apart with gap lines, and a timed test.
const QList<Lesson> kLessons = {
    {"Hello!",
     {{"OT", "Greetings", nullptr,
       {{"TF", "Listen and mark T (true) or F (false).",
         {{"Anna is a student.", "T"}, {"Tom is a teacher.", "F"}, {"They are at school.", "T"}}},
        {"MS", "Choose the right answer.",
         {{"How are you?", nullptr,
           {{"I'm fine, thanks.", true}, {"I'm ten.", false}, {"I'm from Brazil.", false}}}}}}},
      {"IP", "Which way?", nullptr,
       {{"MS", "Where do you want to go?",
         {{"Choose a place.", nullptr, {{"The park", true, 2}, {"The library", true, 3}}}}},
        {"TF", "At the park.", {{"There are trees in the park.", "T"}}},
        {"TF", "At the library.", {{"You can read books in a library.", "T"}}}}},
      {"FI", "Fill in the gaps", nullptr,
       {{"EL", "Complete the sentences.", {{"", "My [name] is Anna."}, {"", "I [am] a student."}}}}},
      {"PT", "Test: Hello!", "00:05:00",
       {{"TF", "Mark T or F.", {{"Hello means goodbye.", "F"}, {"Hi is a greeting.", "T"}}},
        {"MS", "Choose the answer.",
         {{"What's your name?", nullptr, {{"My name is Tom.", true}, {"I'm fine.", false}}}}}}}}},
    {"My family",
     {{"OT", "Family words", nullptr,
       {{"MC", "Choose the right word.",
         {{"My father's mother is my ...", nullptr,
           {{"grandmother", true}, {"aunt", false}, {"sister", false}}}}},
        {"TF", "Mark T or F.", {{"My brother is a boy.", "T"}, {"My aunt is my mother's son.", "F"}}}}},
      {"IP", "Who is it?", nullptr,
       {{"MS", "Who do you want to visit?",
         {{"Choose a person.", nullptr, {{"My grandmother", true, 2}, {"My cousin", true, 3}}}}},
        {"TF", "Grandmother's house.", {{"My grandmother is old.", "T"}}},
        {"TF", "Cousin's house.", {{"My cousin is my uncle's child.", "T"}}}}},
      {"FI", "Family gaps", nullptr,
       {{"EL", "Complete the sentences.", {{"", "This [is] my father."}, {"", "They are my [parents]."}}}}},
      {"PT", "Test: My family", "00:04:00",
       {{"MS", "Choose the answer.",
         {{"My mother's brother is my ...", nullptr, {{"uncle", true}, {"cousin", false}, {"father", false}}}}},
        {"TF", "Mark T or F.", {{"A sister is a girl.", "T"}}}}}}},
    {"Daily life",
     {{"OT", "My day", nullptr,
       {{"TF", "Listen and mark T or F.", {{"Anna gets up at seven.", "T"}, {"Anna has lunch at night.", "F"}}},
        {"MS", "Choose the right answer.",
         {{"When do you have breakfast?", nullptr,
           {{"In the morning.", true}, {"At midnight.", false}, {"In the evening.", false}}}}}}},
      {"IP", "Weekend plans", nullptr,
       {{"MS", "What do you want to do?",
         {{"Choose an activity.", nullptr, {{"Play football", true, 2}, {"Watch a film", true, 3}}}}},
        {"TF", "Football.", {{"You play football with a ball.", "T"}}},
        {"TF", "Cinema.", {{"You watch films at the cinema.", "T"}}}}},
      {"FI", "Routine gaps", nullptr,
       {{"EL", "Complete the sentences.", {{"", "I [get] up at seven."}, {"", "She [goes] to school."}}}}},
      {"PT", "Test: Daily life", "00:05:00",
       {{"TF", "Mark T or F.", {{"We sleep at night.", "T"}, {"Breakfast is in the evening.", "F"}}},
        {"MC", "Choose the answer.",
         {{"What time is it? (7:00)", nullptr, {{"It's seven o'clock.", true}, {"It's six o'clock.", false}}}}}}}}},
};

// The messages shown after a question; random ones are drawn by the player.
const QList<std::pair<const char*, bool>> kEncouragements = {
    {"Well done!", true}, {"Great work! Keep going.", true}, {"Very good!", true},
    {"Try to listen again before you answer.", false}};

// Plain ASCII text as a rich-text document in the content's usual font: one paragraph, with no
// empty one after it that a one-line box would scroll to.
QString rtf(const QString& text)
{
    QString body;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            body += QLatin1Char('\\');
        body += ch;
    }
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                          "{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs24 ") +
           body + QStringLiteral("}");
}

class Rows {
public:
    explicit Rows(db::Database& database) : db_(database) {}

    void add(const char* table, const Values& values)
    {
        QStringList columns, marks;
        QVariantList params;
        for (const auto& [column, value] : values) {
            columns << column;
            marks << QStringLiteral("?");
            params << value;
        }
        db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(table), columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                    params);
    }

private:
    db::Database& db_;
};

// A content key down to some level of the chain.
struct Key {
    int lesson = 0, section = 0;
    QString kind;
    int question = 0, block = 0, exercise = 0, answer = 0, option = 0;

    Values to(int level) const
    {
        const Values all = {{"CodLicao", lesson},     {"CodSecao", section},       {"TipoSecao", kind},
                            {"CodQuestao", question}, {"CodBloco", block},         {"CodExercicio", exercise},
                            {"CodResposta", answer},  {"CodOpcao", option}};
        return all.mid(0, level);
    }
};

enum Level { kSectionLevel = 3, kQuestionLevel = 4, kBlockLevel = 5, kExerciseLevel = 6, kAnswerLevel = 7, kOptionLevel = 8 };

Values screenObject(int screen, const char* name, int index)
{
    return {{"CodTela", screen}, {"NomeObjeto", QString::fromLatin1(name)}, {"IndiceObjeto", index}};
}

// Writes the screens and content rows of one book.
class BookWriter {
public:
    explicit BookWriter(db::Database& database) : rows_(database) {}

    void write()
    {
        rows_.add("Identificacao", {{"Obra", kBook}, {"IdiomaLivro", "ING"}, {"Projeto", "VELM"}, {"Infantil", false}});
        for (int i = 0; i < kEncouragements.size(); ++i)
            rows_.add("MsgEstimulo", {{"CodMsg", i + 1},
                                      {"DescricaoMsg", QString::fromLatin1(kEncouragements[i].first)},
                                      {"Aleatoria", kEncouragements[i].second}});
        for (int l = 0; l < kLessons.size(); ++l)
            writeLesson(l + 1, kLessons[l]);
        writeAudioSections();
        writeWords();
        writeVideos();
        writePrinting();
    }

private:
    struct Place {
        int left, top, width, height;
    };
    // Block and exercise pictures stand right of the options, under a question picture.
    static constexpr Place kPicturePlace{8400, 3800, 3000, 2250};

    void writeLesson(int lesson, const Lesson& content)
    {
        rows_.add("Licoes", {{"CodLicao", lesson}, {"TituloLicao", QString::fromLatin1(content.title)}});
        for (int s = 0; s < content.sections.size(); ++s) {
            const Section& section = content.sections[s];
            Key key{lesson, s + 1, QString::fromLatin1(section.kind)};
            int points = 0;
            for (const Question& q : section.questions)
                points += qstrcmp(q.type, "TF") == 0 || qstrcmp(q.type, "EL") == 0 ? int(q.exercises.size()) : 1;
            rows_.add("Secoes", key.to(kSectionLevel) +
                                    Values{{"NomeSecao", QString::fromLatin1(section.name)},
                                           {"MenuLicao", false},
                                           {"Tabela", false},
                                           {"Mascara", "arabico"},
                                           {"MaxPontosSecao", points},
                                           {"MaxTempoPT", section.maxTime ? QVariant(section.maxTime) : QVariant()}});
            for (int q = 0; q < section.questions.size(); ++q) {
                key.question = q + 1;
                writeQuestion(key, section.questions[q]);
            }
        }
    }

    void writeQuestion(Key key, const Question& question)
    {
        const int screen = key.lesson * 100 + key.section * 10 + key.question;
        const QString base = QStringLiteral("L%1S%2Q%3").arg(key.lesson).arg(key.section).arg(key.question);
        const bool first = key.section == 1 && key.question == 1;
        const QString type = QString::fromLatin1(question.type);
        order_ = 0;

        rows_.add("Questoes", key.to(kQuestionLevel) +
                                  Values{{"TipoQuestao", type},
                                         {"Enunciado", rtf(QString::fromLatin1(question.statement))},
                                         {"AudioEnunciado", base + ".mp3"},
                                         {"IndicaLivre", false},
                                         {"IndicaSlider", false},
                                         {"Mascara", key.lesson == 3 ? "romano" : "arabico"},
                                         {"SinalMascara", "."},
                                         {"CodMsg", (key.question - 1) % int(kEncouragements.size()) + 1}});
        questionObject(key, screen, "EnunciadoQuestao", {600, 600, 10800, 600}, 1);
        if (first) {
            // The opening question of a lesson also has a text and a picture beside it.
            object(screen, "TxtIlustrQuestao", 1, {600, 1300, 7400, 600}, 2);
            rows_.add("TextoIlustQuestao", key.to(kQuestionLevel) +
                                               Values{{"CodTela", screen},
                                                      {"NomeObjeto", "TxtIlustrQuestao"},
                                                      {"CodObjeto", 1},
                                                      {"TextoIlustrativo", rtf("Look at the picture and listen.")},
                                                      {"AudioTextoIlustrativo", base + "T.mp3"},
                                                      {"LinkEnuncQuestao", false},
                                                      {"IndicaSlider", false}});
            object(screen, "ImagemQuestao", 1, {8400, 1300, 3000, 2250}, 3, 0, {{"Sombra", true}});
            rows_.add("QuestoesPreenchemObjetos", key.to(kQuestionLevel) + screenObject(screen, "ImagemQuestao", 1));
            rows_.add("ImagensQuestoes", key.to(kQuestionLevel) + Values{{"CodTela", screen},
                                                                         {"CodImagem", 1},
                                                                         {"NomeImagem", base + ".jpg"},
                                                                         {"AudioImagem", base + "P.mp3"},
                                                                         {"IndicaSlider", false}});
        }

        key.block = 1;
        const bool choice = type == QLatin1String("MS") || type == QLatin1String("MC");
        rows_.add("Blocos", key.to(kBlockLevel) +
                                Values{{"TipoBloco", type},
                                       {"Enunciado", choice ? QVariant(rtf("Click on the right option.")) : QVariant()},
                                       {"Mascara", key.lesson == 2 ? "alfamaiusc" : "alfaminusc"},
                                       {"SinalMascara", ")"}});
        if (choice) {
            object(screen, "EnunciadoBloco", 1, {600, 2000, 7400, 450}, 0);
            rows_.add("BlocosPreenchemObjetos", key.to(kBlockLevel) + screenObject(screen, "EnunciadoBloco", 1));
            if (key.section == 1 && key.lesson == 2) {
                // Lesson 2's choice block shows a picture beside its options.
                object(screen, "ImagemBloco", 1, kPicturePlace, 0, 0, {{"Sombra", true}});
                rows_.add("BlocosPreenchemObjetos", key.to(kBlockLevel) + screenObject(screen, "ImagemBloco", 1));
                rows_.add("ImagensBlocos", key.to(kBlockLevel) + Values{{"CodTela", screen},
                                                                       {"CodImagem", 1},
                                                                       {"NomeImagem", base + "B1.jpg"}});
            }
        }

        for (int e = 0; e < question.exercises.size(); ++e) {
            key.exercise = e + 1;
            writeExercise(key, screen, type, question.exercises[e]);
        }

        // The screen's own rows, which make no control: its colour and its message.
        object(screen, "FrmMontador", 1, {0, 0, 12000, 9000}, 0, 0, {{"CorFundo", kScreenColour}});
        if (first) {
            object(screen, "Mensagem", 1, {600, 6600, 7400, 400}, 0);
            // A frame around the items, behind them (the highest rank is built first).
            const int items = int(question.exercises.size());
            object(screen, "Linha", 1, {750, 2450, 7300, items * 700 + 200}, 0, 0,
                   {{"OrdemTela", 99}, {"TipoDesenho", 4}, {"CorFundo", 0x00996633}, {"CorBorda", 0x00996633},
                    {"LarguraBorda", 2}, {"Transparencia", true}});
        }
    }

    void writeExercise(Key key, int screen, const QString& type, const Exercise& exercise)
    {
        const int i = key.exercise;
        const bool choice = !exercise.choices.isEmpty();
        rows_.add("Exercicios", key.to(kExerciseLevel) +
                                    Values{{"TextoExercicio", choice ? rtf(QString::fromLatin1(exercise.text))
                                                                     : QString::fromLatin1(exercise.text)},
                                           {"IndicaExemplo", false},
                                           {"IndicaLivre", false},
                                           {"MaxPontosExercicio", 1.0},
                                           {"Mascara", "arabico"},
                                           {"SinalMascara", "."}});
        key.answer = 1;
        const bool trueFalse = type == QLatin1String("TF");
        rows_.add("Respostas", key.to(kAnswerLevel) +
                                   Values{{"MaxPontosResposta", 1.0},
                                          {"InicioFrase", !trueFalse && !choice},
                                          {"OpcoesPossiveis", trueFalse ? QVariant("T,F") : QVariant()},
                                          {"Mascara", " "},
                                          {"SinalMascara", "."}});
        const QString picture = QStringLiteral("L%1S%2Q%3E%4.jpg").arg(key.lesson).arg(key.section).arg(key.question).arg(i);
        if (choice) {
            object(screen, "TextoExercicio", i, {900, 2600, 7000, 500}, 0);
            rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "TextoExercicio", i));
            if (key.section == 1 && key.lesson != 2 && i == 1) {
                // Lessons 1 and 3: the first choice exercise has a picture of its own.
                object(screen, "ImagemExercicio", 1, kPicturePlace, 0, 0, {{"Sombra", true}});
                rows_.add("ExerciciosPreenchemObjetos",
                          key.to(kExerciseLevel) + screenObject(screen, "ImagemExercicio", 1));
                exercisePicture(key, screen, "ImagemExercicio", 1, picture);
            }
            for (int o = 0; o < exercise.choices.size(); ++o) {
                const Choice& c = exercise.choices[o];
                key.option = o + 1;
                rows_.add("Opcoes", key.to(kOptionLevel) + Values{{"ConteudoOpcao", QString::fromLatin1(c.text)},
                                                                  {"StatusOpcao", c.right},
                                                                  {"Caminho", c.branch},
                                                                  {"Mascara", "alfaminusc"},
                                                                  {"SinalMascara", ")"}});
                object(screen, "MultiplaEscolha", key.option, {1200, 3300 + o * 600, 6000, 450}, 0);
                rows_.add("OpcoesPreenchemObjetos",
                          key.to(kOptionLevel) + screenObject(screen, "MultiplaEscolha", key.option));
            }
            return;
        }
        // True-or-false items and gap lines: the answer key is option 1.
        key.option = 1;
        rows_.add("Opcoes", key.to(kOptionLevel) + Values{{"ConteudoOpcao", QString::fromLatin1(exercise.answer)},
                                                          {"StatusOpcao", true},
                                                          {"Caminho", 0},
                                                          {"Mascara", " "},
                                                          {"SinalMascara", "."}});
        const char* name = trueFalse ? "TrueFalse" : "Tracejado";
        const Place place = trueFalse ? Place{900, 2600 + (i - 1) * 700, 7000, 500}
                                      : Place{900, 2600 + (i - 1) * 900, 9000, 600};
        object(screen, name, i, place, 0, i);
        rows_.add("RespostasPreenchemObjetos", key.to(kAnswerLevel) + screenObject(screen, name, i));
        if (trueFalse && key.lesson == 2 && key.section == 1 && i == 1)
            exercisePicture(key, screen, "TrueFalse", 1, picture); // an item with a picture by its text
        if (!trueFalse) {
            // A gap with Acerto shows its mark in the check beside it.
            object(screen, "Check1", i, {place.left + place.width + 150, place.top, 450, place.height}, 0, 0,
                   {{"CorLetra", 0x00008000}, {"TamanhoLetra", 16}});
        }
    }

    // A picture of an exercise-level collection (the picture collection or an item).
    void exercisePicture(const Key& key, int screen, const char* collection, int index, const QString& file)
    {
        rows_.add("ImagensExercicios", key.to(kExerciseLevel) + Values{{"CodTela", screen},
                                                                       {"CodImagem", index},
                                                                       {"NomeObjeto", QString::fromLatin1(collection)},
                                                                       {"NomeImagem", file}});
    }

    void questionObject(const Key& key, int screen, const char* name, Place place, int playOrder)
    {
        object(screen, name, 1, place, playOrder);
        rows_.add("QuestoesPreenchemObjetos", key.to(kQuestionLevel) + screenObject(screen, name, 1));
    }

    // One control of an exercise screen in the content's usual look; the columns given in
    // look replace the usual ones.
    void object(int screen, const char* name, int index, Place place, int playOrder, int tabOrder = 0,
                const Values& look = {})
    {
        Values values = Values{{"OrdemTela", ++order_},
                               {"OrdemTabulacao", tabOrder},
                               {"PlayOrder", playOrder},
                               {"PosicaoEsquerda", place.left},
                               {"PosicaoSuperior", place.top},
                               {"Altura", place.height},
                               {"Largura", place.width},
                               {"CorFundo", 0xFFFFFF},
                               {"CorLetra", 0x000000},
                               {"CorBorda", 0x000000},
                               {"CorNumero", 0x800000},
                               {"Transparencia", false},
                               {"Sombra", false},
                               {"ObjetoVirtual", false},
                               {"Acerto", true},
                               {"TipoLetra", "Arial"},
                               {"TamanhoLetra", 12},
                               {"Negrito", false},
                               {"Italico", false},
                               {"Sublinhado", false},
                               {"Riscado", false},
                               {"Alinhamento", 1},
                               {"AlinhamentoLacuna", 1},
                               {"ClickMode", 0},
                               {"EstiloBorda", 0},
                               {"LarguraBorda", 1},
                               {"TipoDesenho", 0},
                               {"QtdCaracteres", 0},
                               {"MaxLen", 0},
                               {"Start", 0}};
        for (const auto& [column, value] : look)
            for (auto& entry : values)
                if (entry.first == column)
                    entry.second = value;
        rows_.add("Objetos", screenObject(screen, name, index) + values);
    }

    void writeAudioSections()
    {
        struct Audio {
            int lesson, number;
            const char* kind;
            const char* title;
        };
        const Audio audios[] = {
            {1, 1, "ST", "At school"},     {2, 1, "ST", "A family photo"}, {2, 1, "CL", "Complete the story"},
            {2, 1, "PR", "My family tree"}, {3, 1, "ST", "Getting up"},     {3, 2, "ST", "Going to school"},
        };
        for (const Audio& a : audios) {
            const QString name = QStringLiteral("L%1%2%3").arg(a.lesson).arg(QLatin1String(a.kind)).arg(a.number);
            rows_.add("SecoesAudios", {{"CodLicao", a.lesson},
                                       {"CodSecaoAudio", a.number},
                                       {"TipoSecaoAudio", a.kind},
                                       {"TituloSecaoAudio", a.title},
                                       {"SomSecaoAudio", name + ".mp3"},
                                       {"ImagemSecaoAudio", name + ".jpg"}});
            if (QLatin1String(a.kind) != QLatin1String("ST"))
                continue;
            // Two frames of two timed word groups each.
            for (int frame = 1; frame <= 2; ++frame) {
                const Values frameKey = {{"CodLicao", a.lesson},
                                         {"CodSecAudio", a.number},
                                         {"TipoSecaoAudio", "ST"},
                                         {"CodQuadro", frame}};
                rows_.add("Quadros", frameKey + Values{{"TituloQuadro", QStringLiteral("Part %1").arg(frame)}});
                for (int group = 1; group <= 2; ++group)
                    rows_.add("WordGroup", frameKey + Values{{"CodWordGroup", group},
                                                             {"Start", ((frame - 1) * 2 + group - 1) * 2000},
                                                             {"Len", 2000}});
            }
        }
    }

    // Lesson 1's situation has a vocabulary list; its gap section has the
    // words of its exercise screen.
    void writeWords()
    {
        rows_.add("Formatacao", {{"TipoSecaoPalavras", "VC"},
                                 {"FundoNormal", 0xFFFFFF},
                                 {"LetraNormal", 0x000000},
                                 {"FundoExecucao", 0xFFFFC0},
                                 {"LetraExecucao", 0xFF0000}});
        rows_.add("Formatacao", {{"TipoSecaoPalavras", "VF"},
                                 {"FundoNormal", 0xFFFFFF},
                                 {"LetraNormal", 0x000000},
                                 {"FundoExecucao", 0xC0FFC0},
                                 {"LetraExecucao", 0x008000}});
        writeWordList(1, "ST", "VC", 901, 0, {"hello", "goodbye", "teacher", "student"});
        writeWordList(1, "VF", "VF", 902, 131, {"name", "am", "is"});
    }

    void writeWordList(int audioSection, const char* audioKind, const char* wordKind, int screen, int exerciseScreen,
                       const QStringList& words)
    {
        const Values key = {{"CodLicao", 1},
                            {"CodSecaoAudio", audioSection},
                            {"TipoSecaoAudio", audioKind},
                            {"CodSecaoPalavras", 1},
                            {"TipoSecaoPalavras", wordKind}};
        rows_.add("SecoesPalavras", key);
        order_ = 0;
        rows_.add("Objetos", screenObject(screen, "frmPalavras", 1) + Values{{"ImagemTela", "VOCAB1.jpg"},
                                                                             {"PosicaoEsquerda", 0},
                                                                             {"PosicaoSuperior", 0},
                                                                             {"Altura", 9000},
                                                                             {"Largura", 12000}});
        for (int w = 0; w < words.size(); ++w) {
            object(screen, "Palavra", w + 1, {1200, 1500 + w * 700, 4000, 500}, 0);
            rows_.add("Palavras", key + screenObject(screen, "Palavra", w + 1) +
                                      Values{{"CodSeqPalavra", w + 1},
                                             {"CodTelaExercicio", exerciseScreen},
                                             {"TextoPalavra", words[w]},
                                             {"SomPalavra", words[w] + ".mp3"},
                                             {"Explicacao", rtf(QStringLiteral("The word \"%1\".").arg(words[w]))},
                                             {"FormatacaoRTF", rtf(words[w])}});
        }
    }

    void writeVideos()
    {
        struct Video {
            int lesson, number;
            const char* title;
            const char* file;
            const char* kind;
        };
        const Video videos[] = {
            {1, 1, "Meeting friends", "L1V1.mp4", "VL"},
            {2, 1, "My family", "L2V1.mp4", "VL"},
            {2, 2, "A family party", "L2V2.mp4", "VL"},
            {1, 2, "Welcome to the course", "TRAILER.mp4", "VT"},
        };
        for (const Video& v : videos)
            rows_.add("Video", {{"CodLicao", v.lesson},
                                {"CodVideo", v.number},
                                {"Titulo", v.title},
                                {"ArqVideo", v.file},
                                {"Tipo", v.kind}});
    }

    // Two workbook pages for lesson 1: page 1 takes the answers of its first
    // section, page 2 the gap lines and the section's marks.
    void writePrinting()
    {
        for (int page = 1; page <= 2; ++page) {
            rows_.add("Paginas", {{"CodPagina", page},
                                  {"ImagemPagina", QStringLiteral("PAG%1.jpg").arg(page, 2, 10, QLatin1Char('0'))},
                                  {"TipoImagem", "JPG"}});
            for (const char* field : {"NomeAluno", "Turma"}) {
                printObject(page, field, 1, 1200, qstrcmp(field, "Turma") == 0 ? 1100 : 700, 5000);
                rows_.add("IdentificacaoForneceImpressao", {{"Obra", kBook},
                                                            {"Livro", kBookPart},
                                                            {"CodPagina", page},
                                                            {"NomeObjeto", field},
                                                            {"IndiceObjeto", 1},
                                                            {"CampoRelacao", field}});
            }
        }
        // Page 1: the true-or-false letters and the chosen option of lesson 1, section 1.
        Key key{1, 1, QStringLiteral("OT"), 1, 1, 0, 1};
        for (int e = 1; e <= 3; ++e) {
            key.exercise = e;
            printObject(1, "Resposta", e, 1500, 3000 + e * 500, 600);
            rows_.add("RespostasFornecemImpressao", key.to(kAnswerLevel) + printLink(1, "Resposta", e, 0));
        }
        key = Key{1, 1, QStringLiteral("OT"), 2, 1, 1, 1};
        for (int o = 1; o <= 3; ++o) {
            key.option = o;
            printObject(1, "Opcao", o, 1500, 5500 + o * 500, 300);
            rows_.add("OpcoesFornecemImpressao", key.to(kOptionLevel) + printLink(1, "Opcao", o, 8));
        }
        rows_.add("SecoesFornecemImpressao", Key{1, 1, QStringLiteral("OT")}.to(kSectionLevel) +
                                                 Values{{"CodPagina", 1}, {"NomeObjeto", "ToDo"}, {"IndiceObjeto", 1}});
        printObject(1, "ToDo", 1, 1200, 8000, 6000);
        // Page 2: the gap lines of lesson 1's section listed apart.
        key = Key{1, 3, QStringLiteral("FI"), 1, 1, 0, 1};
        for (int e = 1; e <= 2; ++e) {
            key.exercise = e;
            printObject(2, "Resposta", e, 1500, 3000 + e * 700, 6000);
            rows_.add("RespostasFornecemImpressao", key.to(kAnswerLevel) + printLink(2, "Resposta", e, 0));
        }
    }

    static Values printLink(int page, const char* name, int index, int marker)
    {
        return {{"CodPagina", page},
                {"NomeObjeto", name},
                {"IndiceObjeto", index},
                {"CampoRelacao", "ConteudoResposta1"},
                {"Marcador", marker}};
    }

    void printObject(int page, const char* name, int index, int left, int top, int width)
    {
        rows_.add("ObjetosImpressao", {{"CodPagina", page},
                                       {"NomeObjeto", name},
                                       {"IndiceObjeto", index},
                                       {"PosicaoEsquerda", left},
                                       {"PosicaoSuperior", top},
                                       {"Altura", 300},
                                       {"Largura", width},
                                       {"TipoLetra", "Arial"},
                                       {"TamanhoLetra", 10},
                                       {"Negrito", false},
                                       {"MaxLen", 60},
                                       {"Start", 1},
                                       {"Fixado", false},
                                       {"Tipo", name}});
    }

    Rows rows_;
    int order_ = 0; // stacking rank of the next object of the screen being written
};

} // namespace

QString writeSampleLessonDatabase(const QString& contentRootHostPath, const QString& password)
{
    const QString fileName = QString::fromLatin1(kFileName);
    const QString hostPath = QDir(contentRootHostPath).filePath(fileName);
    // A course written again gets a fresh book (a local run may have upgraded the old one).
    QFile::remove(hostPath);
    const auto database = db::Database::create(hostPath, password);
    createLessonDatabase(*database);
    database->beginTransaction();
    BookWriter(*database).write();
    database->commitTransaction();
    database->Close();
    return fileName;
}

} // namespace pel::mkcourse
