// Media files that the rows below name, relative to the content root
// (BookMedia.cpp makes each of them):
//
//   SOM\LIVRO\EX\  statements of the questions:
//       L1S1Q1.mp3 L1S1Q2.mp3 L1S2Q1.mp3 L1S2Q2.mp3 L1S2Q3.mp3 L1S3Q1.mp3 L1S4Q1.mp3 L1S4Q2.mp3
//       L2S1Q1.mp3 L2S1Q2.mp3 L2S2Q1.mp3 L2S2Q2.mp3 L2S2Q3.mp3 L2S3Q1.mp3 L2S4Q1.mp3 L2S4Q2.mp3
//       L3S1Q1.mp3 L3S1Q2.mp3 L3S2Q1.mp3 L3S2Q2.mp3 L3S2Q3.mp3 L3S2Q4.mp3 L3S3Q1.mp3 L3S4Q1.mp3 L3S4Q2.mp3
//       L3S4Q3.mp3 L3S4Q4.mp3 L3S4Q5.mp3
//       L1S5Q1.mp3 L1S5Q2.mp3 L1S6Q1.mp3 L1S6Q2.mp3 L2S5Q1.mp3 L2S5Q2.mp3 L2S6Q1.mp3 L2S6Q2.mp3
//       L3S5Q1.mp3 L3S5Q2.mp3 L3S6Q1.mp3 L3S6Q2.mp3 L3S6Q3.mp3 L4S1Q1.mp3 L4S1Q2.mp3 L4S1Q3.mp3
//       L4S2Q1.mp3 L4S2Q2.mp3 L4S4Q1.mp3 L4S4Q2.mp3 L4S5Q1.mp3
//     lesson 4's gap section: its sentences' recordings and the texts its pictures speak:
//       L4S3Q1E1.mp3 L4S3Q1E2.mp3 L4S3Q1T.mp3 L4S3Q2E1T.mp3
//     illustrative texts and pictures of each lesson's first question:
//       L1S1Q1T.mp3 L2S1Q1T.mp3 L3S1Q1T.mp3 L4S1Q1T.mp3 L1S1Q1P.mp3 L2S1Q1P.mp3 L3S1Q1P.mp3 L4S1Q1P.mp3
//     lesson 1's first section: the true-or-false answers, the choice's options and its picture:
//       L1S1Q1R1.mp3 L1S1Q1R2.mp3 L1S1Q1R3.mp3 L1S1Q2O1.mp3 L1S1Q2O2.mp3 L1S1Q2O3.mp3 L1S1Q2E1.mp3
//     lesson 4's last section: the right options of its typed answers:
//       L4S4Q1E1O1.mp3 L4S4Q1E2O1.mp3 L4S4Q2E1O1.mp3 L4S4Q2E1O2.mp3 L4S4Q2E2O1.mp3 L4S4Q2E2O2.mp3
//   SOM\LIVRO\ST\  L1ST1.mp3 L2ST1.mp3 L3ST1.mp3 L3ST2.mp3   (situations)
//   SOM\LIVRO\CL\  L1CL1.mp3 L2CL1.mp3 L3CL1.mp3 L4CL1.mp3      (cloze texts)
//   SOM\LIVRO\PR\  L4PR1.mp3                                (print text)
//   SOM\LIVRO\LC\  L1LC1.mp3 L2LC1.mp3                      (listening parts of the practice tests)
//   SOM\LIVRO\VC\  hello.mp3 goodbye.mp3 teacher.mp3 student.mp3   (vocabulary list)
//   SOM\LIVRO\VF\  name.mp3 am.mp3 is.mp3                   (words of an exercise screen)
//   IMAGEM\LIVRO\   L1S1Q1.jpg L2S1Q1.jpg L3S1Q1.jpg L4S1Q1.jpg   (question pictures)
//                    L1S1Q2E1.jpg L3S1Q2E1.jpg L2S1Q1B1.jpg L2S1Q2E1.jpg L4S3Q1.jpg L4S3Q2E1.jpg
//                        (exercise, block and item pictures: ExercisePictures.cpp)
//                    VOCAB1.jpg                              (word-list screens)
//                    PAG01.jpg to PAG05.jpg                  (workbook pages)
//   IMAGEM\SISTEMA\TLA_AUD\TLA_FDO\IMG_FDO\   backgrounds of the audio sections:
//       L1ST1.jpg L1CL1.jpg L1LC1.jpg L2ST1.jpg L2CL1.jpg L2LC1.jpg L3ST1.jpg L3ST2.jpg L3CL1.jpg
//       L4CL1.jpg L4PR1.jpg
//   VIDEO\LIVRO\    L1V1.mp4 L2V1.mp4 L2V2.mp4 TRAILER.mp4   (lesson videos, the trailer)
#include "LessonContent.h"

#include "BookRows.h"
#include "ExercisePictures.h"
#include "MessageContent.h"
#include "PrintObjects.h"
#include "base/Twips.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace pel::mkcourse {

namespace {

// The book's file: code and part (kBook, kBookPart) in three characters.
constexpr char kFileName[] = "KE1.mdb";
// The background of the exercise screens (a pale cream, 0x00BBGGRR).
constexpr int kScreenColour = 0x00E6F5FA;
// The marks beside answer boxes and gap lines: red, as every item draws its own right and wrong
// marks, so that a wrong mark never wears the green of a right answer.
constexpr int kMarkRed = 0x000000FF;

// One option of a choice item; branch is the question an "IP" section goes
// to when the option is chosen (0: none).
struct Choice {
    const char* text;
    bool right;
    int branch = 0;
};

// An exercise, by its question's kind:
// - "TF": a true-or-false statement, answer "T" or "F";
// - "MS", "MC": a choice (choices); "MC" only in a timed test, where nothing is corrected as it is
//   given;
// - "EL": a gap line, answer the text with its gaps in brackets; with answer boxes, a text and a
//   typed answer box, answer the key (none for a free exercise, which is never corrected);
// - "OR": an item to put in order, answer its place ("1", "2" ...);
// - "AC": a source to match (no answer) or a target, answer the number of its source; a target
//   belongs to its source's exercise (the pair is one exercise: the source shows its illustrative
//   text, the target its text), so the exercise of a corrected target names the source it matches;
// - "DD": a text and a box to drop a word into, answer the word;
// - "BP": the same box, filled by clicking a word of the bank and then the box;
// - "BM": a text with one answer typed over several boxes beside it, answer the box's parts
//   joined by "___" (a box a part).
// A choice may have follow-up boxes that take its right option: one box, or several that
// share the option's parts between its " - " separators.
struct Exercise {
    const char* text;
    const char* answer = nullptr;
    QList<Choice> choices = {};
    bool free = false;
    int page = 0;         // a later screen of its question (0: the question's own screen)
    int branch = 0;       // the question an "IP" section goes to from the answer key (0: none)
    bool example = false; // shown answered and closed
    int followUp = 0;     // a choice's follow-up boxes
    QList<const char*> alternatives = {}; // typed answers: further right forms of the key
};

// Whose text a speaking picture plays.
enum class Spoken { None, Question, Exercise };

struct Question {
    const char* type; // the correction mode: "TF", "MS", "MC", "EL", "OR", "AC", "DD", "BP", "BM"
    const char* statement;
    QList<Exercise> exercises;
    bool answerBoxes = false;        // "EL": typed answer boxes instead of a gap line
    QList<const char*> wrongWords = {}; // "DD", "BP": words in the bank that fill no box
    bool scrollBox = false;          // its texts and answer boxes lie in a scroll box taller than its window
    // "FI" with answer boxes: each exercise text has its recording (base "E1.mp3", ...), which a
    // click on the text plays with the text's boxes inverted.
    bool recordedTexts = false;
    // A picture above the items that speaks when clicked: an invisible label over it plays the
    // text it stands for, the question's illustrative text or the first exercise's.
    Spoken spokenPicture = Spoken::None;
    bool slider = false;             // the statement plays through the audio bar
    bool free = false;               // a free question: its answers are kept, never corrected
};

struct Section {
    const char* kind;
    const char* name; // none for a timed test ("PT"): it takes the name the book gives its tests
    const char* maxTime; // time limit of a timed test
    QList<Question> questions;
};

struct Lesson {
    const char* title;
    QList<Section> sections;
};

// Sections 1 to 4 of lessons 1 to 3: an ordinary exercise section, a branching one, one listed
// apart with gap lines, and a timed test; then the other item and section kinds, a few a lesson.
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
      {"PT", nullptr, "00:05:00",
       {{"TF", "Mark T or F.", {{"Hello means goodbye.", "F"}, {"Hi is a greeting.", "T"}}},
        {"MS", "Choose the answer.",
         {{"What's your name?", nullptr, {{"My name is Tom.", true}, {"I'm fine.", false}}}}}}},
      {"OT", "Order and match", nullptr,
       {{"OR", "Put the dialogue in order.",
         {{"Nice to meet you, Anna.", "3"}, {"Hello! I'm Tom.", "1"}, {"Hi, Tom! I'm Anna.", "2"}}},
        {"AC", "Match the words with what they mean.",
         {{"Hello"},
          {"Goodbye"},
          {"Thank you"},
          {"You say it when you leave.", "2"},
          {"You say it when you meet.", "1"},
          {"You say it for a present.", "3"}}}}},
      {"PL", "Practice Test 1", "00:05:00",
       {{"TF", "Mark T or F.", {{"Hello is a greeting.", "T"}, {"Goodbye means hello.", "F"}}},
        {"MS", "Choose the answer.",
         {{"How are you?", nullptr, {{"Fine, thanks.", true}, {"Ten.", false}}}}}}}}},
    {"My family",
     {{"OT", "Family words", nullptr,
       // An ordinary section's choice is corrected as it is clicked: an "MS" one (the program
       // has no correction of its own for an "MC" choice outside a timed test).
       {{"MS", "Choose the right word.",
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
      {"PT", nullptr, "00:04:00",
       {{"MS", "Choose the answer.",
         {{"My mother's brother is my ...", nullptr, {{"uncle", true}, {"cousin", false}, {"father", false}}}}},
        {"TF", "Mark T or F.", {{"A sister is a girl.", "T"}}}}},
      {"OT", "Words and answers", nullptr,
       {{"DD", "Drag the right word into each box.",
         {{"This is my ___.", "mother"}, {"He is my ___.", "brother"}, {"We are a ___.", "family"}},
         false,
         {"teacher", "student", "friend"}},
        {"EL", "Write the answers.",
         {{"My mother's mother is my ...", "grandmother"}, {"Write about your family.", nullptr, {}, true}},
         true}}},
      {"PM", "Practice Test 2", nullptr,
       {{"MS", "Choose the answer.",
         {{"My father's father is my ...", nullptr, {{"grandfather", true}, {"uncle", false}}}}},
        {"TF", "Mark T or F.", {{"My uncle is my father's brother.", "T"}}}}}}},
    {"Daily life",
     {{"OT", "My day", nullptr,
       {{"TF", "Listen and mark T or F.", {{"Anna gets up at seven.", "T"}, {"Anna has lunch at night.", "F"}}},
        {"MS", "Choose the right answer.",
         {{"When do you have breakfast?", nullptr,
           {{"In the morning.", true}, {"At midnight.", false}, {"In the evening.", false}}}}}}},
      // A wrong choice leads to a remedial question, the right one past it; the last question's
      // path turns back to the question before it.
      {"IP", "Weekend plans", nullptr,
       {{"MS", "What do you play football with?",
         {{"Choose one.", nullptr, {{"A ball", true, 3}, {"A book", false, 2}, {"A hat", false, 2}}}}},
        {"TF", "Football is a game with a ball.", {{"You kick a ball in football.", "T", {}, false, 0, 3}}},
        {"EL", "Complete the sentence.", {{"", "You play [football] with a ball.", {}, false, 0, 4}}},
        {"TF", "Look back at the game.", {{"Football is a game.", "T", {}, false, 0, 3}}}}},
      {"FI", "Routine gaps", nullptr,
       {{"EL", "Complete the sentences.", {{"", "I [get] up at seven."}, {"", "She [goes] to school."}}}}},
      // The short timed test also has an ordering, a typed box and a word to drag: in a test each
      // is stored as given, corrected only when the test is checked.
      {"PT", nullptr, "00:00:30",
       {{"TF", "Mark T or F.", {{"We sleep at night.", "T"}, {"Breakfast is in the evening.", "F"}}},
        {"MC", "Choose the answer.",
         {{"What time is it? (7:00)", nullptr, {{"It's seven o'clock.", true}, {"It's six o'clock.", false}}}}},
        {"OR", "Put the morning in order.", {{"I have breakfast.", "2"}, {"I get up.", "1"}, {"I go to school.", "3"}}},
        {"EL", "Write the answer.", {{"We have breakfast in the ...", "morning"}}, true},
        {"DD", "Drag the right word into the box.", {{"I go to ___ at eight.", "school"}}, false, {"night"}}}},
      {"PS", "Practice: Daily life", nullptr,
       {{"OR", "Put the day in order.", {{"I have lunch.", "2"}, {"I get up.", "1"}, {"I go to bed.", "3"}}},
        {"MS", "Choose the answer.",
         {{"When do you go to bed?", nullptr, {{"At night.", true}, {"In the morning.", false}}}}}}},
      // The lesson's last section: questions over two screens each, and between them a question
      // that only shows its statement.
      {"OT", "Step by step", nullptr,
       {{"TF", "Read and mark T or F.",
         {{"A week has seven days.", "T"},
          {"Sunday comes after Monday.", "F"},
          {"There are twelve months in a year.", "T", {}, false, 1}}},
        {"TF", "Read this first: we say good morning before noon.", {}},
        {"TF", "Mark T or F.",
         {{"We say good morning in the morning.", "T"}, {"We say good night at breakfast.", "F", {}, false, 1}}}}}}},
    // A lesson has no more than six sections: the score board keeps the figures of section codes 1 to
    // 6. The family sections that did not fit into lesson 2 make a lesson of their own.
    {"Family life",
     {
      // Choices whose right option goes into boxes under them (after the last wrong try the
      // student copies it there), one over three boxes; and an exercise done as an example.
      {"OT", "Choose and copy", nullptr,
       {{"MS", "Choose, then write the word.",
         {{"She ___ my sister.", nullptr, {{"is", true}, {"are", false}, {"am", false}}, false, 0, 0, false, 1}}},
        {"MS", "Choose the right order.",
         {{"Your morning:", nullptr,
           {{"I get up - I wash - I eat", true}, {"I eat - I wash - I get up", false}, {"I wash - I eat - I get up", false}},
           false, 0, 0, false, 3}}},
        {"TF", "Mark T or F. The first one is done for you.",
         {{"A family has a mother.", "T", {}, false, 0, 0, true}, {"A brother is a girl.", "F"}}}}},
      // Answers inside a scroll box whose content is taller than its window: typed boxes under the
      // question's text (the last one on a later screen of the question), then boxes filled by
      // clicking a word of the bank below the box.
      {"OT", "Scroll and answer", nullptr,
       {{"EL", "Scroll down and write the missing words.",
         {{"My mother's sister is my ...", "aunt"},
          {"My father's son is my ...", "brother"},
          {"My aunt's son is my ...", "cousin"},
          {"My mother's father is my ...", "grandfather"},
          {"My sister's daughter is my ...", "niece"},
          {"My brother's son is my ...", "nephew", {}, false, 1}},
         true, {}, true},
        {"BP", "Click a word, then click its box.",
         {{"My father's wife is my ___.", "mother"},
          {"My mother's husband is my ___.", "father"},
          {"My parents' daughter is my ___.", "sister"},
          {"My uncle's daughter is my ___.", "cousin"}},
         false, {"teacher"}, true}}},
      // A gap section that speaks: a click on a sentence plays its recording with its boxes
      // inverted while it plays; a click on a picture plays the text it stands for; the second
      // question's statement plays through the audio bar.
      {"FI", "Listen and fill in", nullptr,
       {{"EL", "Click a sentence to hear it, then write the missing word.",
         {{"My name ___ Anna.", "is"}, {"I ___ a student.", "am"}},
         true, {}, false, true, Spoken::Question},
        {"EL", "Listen and write the word.", {{"Anna is my ___.", "sister"}}, true, {}, false, true,
         Spoken::Exercise, true}}},
      // Typed answers whose options speak once corrected: one answer typed over two boxes, and
      // answers with two right forms, where a later try may come nearer the other form.
      {"OT", "Two boxes, two forms", nullptr,
       {{"BM", "Write the two missing words.",
         {{"Yesterday I ___ ___ after school.", "went___home"}, {"Every day I ___ ___ at seven.", "get___up"}}},
        {"EL", "Write the word. Both forms are right.",
         {{"My mother's mother is my ...", "grandmother", {}, false, 0, 0, false, 0, {"granny"}},
          {"My father's father is my ...", "grandfather", {}, false, 0, 0, false, 0, {"grandpa"}}},
         true}}},
      // A free gap line, its question and its exercise free: what the student writes is kept as
      // written, never corrected; the gap's text only gives its length.
      {"OT", "Free writing", nullptr,
       {{"EL", "Write about your family. Your answer is not corrected.",
         {{"", "At the weekend my family and I [like to go to the park].", {}, true}},
         false, {}, false, false, Spoken::None, false, true}}}}},
};

// The points of an answer in the sections whose figures the score board adds up for a lesson (its
// ordinary and branching sections), so that each lesson's come to the hundred of a real course's
// lesson: {lesson, section, points}. A branching section counts the questions of the student's
// road only, here those of its right options (lessons 1 and 2: two answers; lesson 3: three,
// four by the remedial question). An answer of any other section, a test or one listed apart, is
// worth one point.
const struct {
    int lesson, section, points;
} kAnswerPoints[] = {{1, 1, 10}, {1, 2, 15}, {1, 5, 5},  {2, 1, 10}, {2, 2, 15}, {2, 5, 10},
                     {3, 1, 10}, {3, 2, 10}, {3, 6, 8},  {4, 1, 10}, {4, 2, 5}, {4, 4, 5}};

int answerPoints(int lesson, int section)
{
    for (const auto& a : kAnswerPoints)
        if (a.lesson == lesson && a.section == section)
            return a.points;
    return 1;
}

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

Values screenObject(int screen, const char* name, int index)
{
    return {{"CodTela", screen}, {"NomeObjeto", QString::fromLatin1(name)}, {"IndiceObjeto", index}};
}

// Writes the screens and content rows of one book.
class BookWriter {
public:
    BookWriter(db::Database& database, const QString& language) : rows_(database), language_(language) {}

    void write()
    {
        rows_.add("Identificacao",
                  {{"Obra", kBook}, {"IdiomaLivro", language_}, {"Projeto", "VELM"}, {"Infantil", false}});
        for (int i = 0; i < kEncouragements.size(); ++i)
            rows_.add("MsgEstimulo", {{"CodMsg", i + 1},
                                      {"DescricaoMsg", QString::fromLatin1(kEncouragements[i].first)},
                                      {"Aleatoria", kEncouragements[i].second}});
        for (int l = 0; l < kLessons.size(); ++l)
            writeLesson(l + 1, kLessons[l]);
        writeAudioSections();
        writeWords();
        writeVideos();
        writePrintObjects(rows_);
    }

private:
    struct Place {
        int left, top, width, height;
    };
    // Every object lies left of the player's score panel (from 10020) and of the toolbar's right
    // column (from 10185), and above its bottom band (from 7005); so does a picture's shadow, which
    // stands 120 right of and below it. Pictures stand right of the items: a question's at the
    // top, a block's or an exercise's under it.
    static constexpr int kRight = 10000;
    static constexpr int kShadowOffset = 120;
    static constexpr Place kQuestionPicturePlace{7300, 1300, kRight - kShadowOffset - 7300, 1935};
    static constexpr Place kPicturePlace{7300, 3700, kRight - kShadowOffset - 7300, 1935};
    // A picture that speaks, right of the statement's second line and above the first row of
    // items, whose answer boxes and marks reach under the other pictures' places.
    static constexpr Place kSpokenPicturePlace{7300, 1250, kRight - kShadowOffset - 7300, 1200};
    // Items a row each from here down.
    static constexpr int kFirstItemTop = 2600;
    static constexpr int kItemStep = 700;
    // A scroll box: from under the question's statement and left of the rows' numbers, wide
    // enough for the answer boxes and their marks with the box's scroll bar right of them, high
    // enough for three rows of items.
    static constexpr Place kScrollBoxPlace{300, 1250, 8700, 3400};
    // A situation's timed word group, in milliseconds of its recording.
    static constexpr int kWordGroupLength = 600;

    // The answers that earn points: a choice question is one answer, a free exercise none.
    static int questionPoints(const Question& q)
    {
        if (qstrcmp(q.type, "MS") == 0 || qstrcmp(q.type, "MC") == 0)
            return 1;
        int answers = 0;
        for (const Exercise& e : q.exercises)
            answers += !e.free && (e.answer || qstrcmp(q.type, "EL") == 0) ? 1 : 0;
        return answers;
    }

    void writeLesson(int lesson, const Lesson& content)
    {
        rows_.add("Licoes", {{"CodLicao", lesson}, {"TituloLicao", QString::fromLatin1(content.title)}});
        for (int s = 0; s < content.sections.size(); ++s) {
            const Section& section = content.sections[s];
            Key key{lesson, s + 1, QString::fromLatin1(section.kind)};
            int points = 0;
            for (const Question& q : section.questions)
                points += questionPoints(q) * answerPoints(lesson, s + 1);
            // The program names a timed test by the book's word for it (its closing question, the
            // refusal to print, the board); its time-over warning reads the section's name, which
            // is that same word.
            const QString name = section.name ? QString::fromLatin1(section.name) : bookMessage(72, language_);
            rows_.add("Secoes", key.to(kSectionLevel) +
                                    Values{{"NomeSecao", name},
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
        rowShift_ = 0;
        boxes_ = 0;
        placed_.clear();

        rows_.add("Questoes", key.to(kQuestionLevel) +
                                  Values{{"TipoQuestao", type},
                                         {"Enunciado", rtf(QString::fromLatin1(question.statement))},
                                         {"AudioEnunciado", base + ".mp3"},
                                         {"IndicaLivre", question.free},
                                         {"IndicaSlider", question.slider},
                                         {"Mascara", key.lesson == 3 ? "romano" : "arabico"},
                                         {"SinalMascara", "."},
                                         {"CodMsg", (key.question - 1) % int(kEncouragements.size()) + 1}});
        questionObject(key, screen, "EnunciadoQuestao", {600, 600, kRight - 600, 600}, 1);
        if (first || question.scrollBox) {
            // The opening question of a lesson also has a text and a picture beside it; a question
            // in a scroll box a text at the top of the box, which stays on its later screens.
            object(screen, "TxtIlustrQuestao", 1, {600, 1300, 6400, 600}, first ? 2 : 0);
            rows_.add("TextoIlustQuestao",
                      key.to(kQuestionLevel) +
                          Values{{"CodTela", screen},
                                 {"NomeObjeto", "TxtIlustrQuestao"},
                                 {"CodObjeto", 1},
                                 {"TextoIlustrativo", rtf(first ? "Look at the picture and listen."
                                                                : "Scroll down to see every sentence.")},
                                 {"AudioTextoIlustrativo", first ? QVariant(base + "T.mp3") : QVariant()},
                                 {"LinkEnuncQuestao", false},
                                 {"IndicaSlider", false}});
        }
        if (first) {
            object(screen, "ImagemQuestao", 1, kQuestionPicturePlace, 3, 0, {{"Sombra", true}});
            rows_.add("QuestoesPreenchemObjetos", key.to(kQuestionLevel) + screenObject(screen, "ImagemQuestao", 1));
            rows_.add("ImagensQuestoes", key.to(kQuestionLevel) + Values{{"CodTela", screen},
                                                                         {"CodImagem", 1},
                                                                         {"NomeImagem", base + ".jpg"},
                                                                         {"AudioImagem", base + "P.mp3"},
                                                                         {"IndicaSlider", false}});
        }

        if (question.spokenPicture == Spoken::Question) {
            // The picture shows what the question's text says; the text itself lies hidden under
            // the invisible label that speaks it.
            object(screen, "ImagemQuestao", 1, kSpokenPicturePlace, 0);
            rows_.add("QuestoesPreenchemObjetos", key.to(kQuestionLevel) + screenObject(screen, "ImagemQuestao", 1));
            rows_.add("ImagensQuestoes", key.to(kQuestionLevel) + Values{{"CodTela", screen},
                                                                         {"CodImagem", 1},
                                                                         {"NomeImagem", base + ".jpg"},
                                                                         {"IndicaSlider", false}});
            object(screen, "TxtIlustrQuestao", 1, kSpokenPicturePlace, 2, 0, {{"ObjetoVirtual", true}});
            rows_.add("TextoIlustQuestao", key.to(kQuestionLevel) +
                                               Values{{"CodTela", screen},
                                                      {"NomeObjeto", "TxtIlustrQuestao"},
                                                      {"CodObjeto", 1},
                                                      {"TextoIlustrativo", rtf("Anna says hello.")},
                                                      {"AudioTextoIlustrativo", base + "T.mp3"},
                                                      {"LinkEnuncQuestao", false},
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
            object(screen, "EnunciadoBloco", 1, {600, 2000, 6400, 450}, 0);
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

        const qsizetype firstItem = placed_.size();
        // Each screen numbers its elements from 1, as the player's loops over a screen's boxes
        // count them: an exercise on a later screen of its question is that screen's element 1.
        QMap<int, int> elements; // page -> elements written on it so far
        for (int e = 0; e < question.exercises.size(); ++e) {
            key.exercise = e + 1;
            const Exercise& exercise = question.exercises[e];
            writeExercise(key, screen, question, exercise, ++elements[exercise.page]);
        }
        // Where the items of the question's own screen end, a choice's options included.
        int itemsBottom = kFirstItemTop;
        for (qsizetype o = firstItem; o < placed_.size(); ++o)
            if (placed_[o].screen == screen && !placed_[o].name.startsWith(QLatin1String("Imagem")))
                itemsBottom = std::max(itemsBottom, placed_[o].place.top + placed_[o].place.height);
        if (type == QLatin1String("DD") || type == QLatin1String("BP"))
            writeWordBank(key, screen, question);

        // The screen's own rows, which make no control: its colour and its message; the later
        // screens of the question have their colour too.
        object(screen, "FrmMontador", 1, {0, 0, 12000, 9000}, 0, 0, {{"CorFundo", kScreenColour}});
        QList<int> pages;
        for (const Exercise& e : question.exercises)
            if (e.page && !pages.contains(e.page))
                pages << e.page;
        for (int page : pages)
            object(pageScreen(screen, page), "FrmMontador", 1, {0, 0, 12000, 9000}, 0, 0,
                   {{"CorFundo", kScreenColour}});
        if (question.scrollBox) {
            writeScrollBox(screen, screen);
            for (int page : pages)
                writeScrollBox(pageScreen(screen, page), screen);
        }
        if (first) {
            object(screen, "Mensagem", 1, {600, 6600, 7400, 400}, 0);
            // A frame around the items and their numbers, a choice's options too, behind them (the
            // highest rank is built first), clear of the picture on its right.
            const int frameTop = kFirstItemTop - 150;
            object(screen, "Linha", 1, {300, frameTop, 6900, itemsBottom + 150 - frameTop}, 0, 0,
                   {{"OrdemTela", 99}, {"TipoDesenho", 4}, {"CorFundo", 0x00996633}, {"CorBorda", 0x00996633},
                    {"LarguraBorda", 2}, {"Transparencia", true}});
        }
    }

    // The scroll box of a question's screen, over the question's text and the rows of texts,
    // numbers, boxes and marks under it; its content reaches past its bottom, so that the last rows are
    // reached by scrolling down. The question's text, placed on its own screen, is held by the
    // boxes of the later screens too.
    void writeScrollBox(int screen, int questionScreen)
    {
        static const QStringList held = {"TxtIlustrQuestao", "TextoExercicio", "ConteudoResposta", "Check"};
        const Place box = kScrollBoxPlace;
        int bottom = box.top + box.height;
        QList<std::pair<QString, int>> children;
        if (screen != questionScreen)
            children.push_back({QStringLiteral("TxtIlustrQuestao"), 1});
        for (const Placed& o : placed_)
            if (o.screen == screen && held.contains(o.name)) {
                children.push_back({o.name, o.index});
                // A row's number stands beside its text and scrolls with it.
                if (o.name == QLatin1String("TextoExercicio"))
                    children.push_back({QStringLiteral("NumeroExercicio"), o.index});
                bottom = std::max(bottom, o.place.top + o.place.height + 150);
            }
        object(screen, "ScrollBox1", 1, box, 0, 0,
               {{"CorFundo", kScreenColour},
                {"ScrollAreaTop", box.top},
                {"ScrollAreaBottom", bottom},
                {"ScrollAreaLeft", box.left},
                {"ScrollAreaRight", box.left + box.width},
                {"Direcao", 1}});
        for (const auto& [name, index] : children)
            rows_.add("ObjContemObj", {{"CodTelaPai", screen},
                                       {"NomeObjetoPai", "ScrollBox1"},
                                       {"IndiceObjetoPai", 1},
                                       {"CodTelaFilho", screen},
                                       {"NomeObjetoFilho", name},
                                       {"IndiceObjetoFilho", index}});
    }

    // The screen of a question's later page: past every question's own screen, in page order.
    static int pageScreen(int questionScreen, int page) { return questionScreen + 1000 * page; }

    // The exercise's controls are element n of their screen; its row and place follow its number.
    void writeExercise(Key key, int questionScreen, const Question& question, const Exercise& exercise, int n)
    {
        const int screen = pageScreen(questionScreen, exercise.page);
        const QString type = QString::fromLatin1(question.type);
        const int i = key.exercise;
        const bool choice = !exercise.choices.isEmpty();
        const bool trueFalse = type == QLatin1String("TF");
        const bool gapLine = type == QLatin1String("EL") && !question.answerBoxes;
        // The texts of items that show them themselves are plain; those of text objects rich.
        const bool textObject = choice || type == QLatin1String("DD") || type == QLatin1String("BP") ||
                                type == QLatin1String("BM") || question.answerBoxes;
        const QString text = QString::fromLatin1(exercise.text);
        const bool matching = type == QLatin1String("AC");
        const bool source = matching && !exercise.answer;
        if (matching && !source) {
            // A target: its rows go to the exercise of the source it matches, written with that source.
            writeTarget(key, screen, question, exercise);
            return;
        }
        const double points = exercise.free ? 0.0 : answerPoints(key.lesson, key.section);
        const QString shown = source ? targetText(question, i) : text;
        const QString exerciseBase =
            QStringLiteral("L%1S%2Q%3E%4").arg(key.lesson).arg(key.section).arg(key.question).arg(i);
        const bool spoken = question.spokenPicture == Spoken::Exercise && i == 1;
        rows_.add("Exercicios", key.to(kExerciseLevel) + Values{{"TextoExercicio", textObject ? rtf(shown) : shown},
                                                               // what a source to match shows, or
                                                               // what a speaking picture says
                                                               {"TextoIlustrativo", source ? QVariant(text)
                                                                                    : spoken ? QVariant(rtf("Anna and her sister."))
                                                                                             : QVariant()},
                                                               {"AudioTexto", question.recordedTexts ? QVariant(exerciseBase + ".mp3")
                                                                                                     : QVariant()},
                                                               {"AudioTextoIlustrativo", spoken ? QVariant(exerciseBase + "T.mp3")
                                                                                                : QVariant()},
                                                               {"IndicaExemplo", exercise.example},
                                                               {"IndicaLivre", exercise.free},
                                                               {"MaxPontosExercicio", points},
                                                               {"Mascara", "arabico"},
                                                               {"SinalMascara", "."}});
        const int top = kFirstItemTop + (i - 1) * kItemStep + rowShift_;
        if (source) {
            // A source to match: its text and number; its answer is its target's.
            object(screen, "OrdenacaoOrigem", n, {900, top, 3000, 500}, 0);
            rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "OrdenacaoOrigem", n));
            return;
        }
        key.answer = 1;
        // Lesson 1's first section speaks its answers and options once they are corrected.
        const bool sounding = key.lesson == 1 && key.section == 1;
        const QString recording = QStringLiteral("L%1S%2Q%3").arg(key.lesson).arg(key.section).arg(key.question);
        rows_.add("Respostas", key.to(kAnswerLevel) +
                                   Values{{"AudioResposta", sounding && trueFalse ? QVariant(recording + QStringLiteral("R%1.mp3").arg(i))
                                                                                  : QVariant()},
                                          {"MaxPontosResposta", points},
                                          // a gap line's answer starts a sentence when its first gap does
                                          {"InicioFrase", gapLine && exercise.answer && exercise.answer[0] == '['},
                                          {"OpcoesPossiveis", trueFalse ? QVariant("T,F") : QVariant()},
                                          {"Mascara", " "},
                                          {"SinalMascara", "."}});
        if (choice) {
            writeChoices(key, screen, exercise, n);
            return;
        }
        // Every other item: the answer key is option 1, its other right forms the next ones.
        key.option = 1;
        if (exercise.answer)
            addOption(key, QString::fromLatin1(exercise.answer), true, " ", ".", exercise.branch,
                      optionRecording(key));
        for (const char* alternative : exercise.alternatives) {
            ++key.option;
            addOption(key, QString::fromLatin1(alternative), true, " ", ".", 0, optionRecording(key));
        }
        if (type == QLatin1String("BM")) {
            writeBoxesOfOneAnswer(key, screen, QString::fromLatin1(exercise.answer), top);
            return;
        }
        if (spoken) {
            // The exercise's picture, with its illustrative text hidden under the label that speaks it.
            object(screen, "ImagemExercicio", 1, kSpokenPicturePlace, 0);
            rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "ImagemExercicio", 1));
            exercisePicture(key, screen, "ImagemExercicio", 1, exerciseBase + ".jpg");
            object(screen, "TxtIlustrExercicio", 1, kSpokenPicturePlace, 0, 0, {{"ObjetoVirtual", true}});
            rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "TxtIlustrExercicio", 1));
        }
        if (textObject) {
            // A text with an answer box beside it and the box's mark beside that.
            object(screen, "TextoExercicio", n, {900, top, 4200, 500}, 0);
            rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "TextoExercicio", n));
            object(screen, "ConteudoResposta", n, {5300, top, 2400, 400}, 0, n);
            rows_.add("RespostasPreenchemObjetos", key.to(kAnswerLevel) + screenObject(screen, "ConteudoResposta", n));
            object(screen, "Check", n, {7850, top, 450, 400}, 0, 0, {{"CorLetra", kMarkRed}, {"TamanhoLetra", 16}});
            return;
        }
        const char* name = trueFalse ? "TrueFalse" : gapLine ? "Tracejado" : "OrdenacaoSimples";
        // An item with a picture by its text: the item shows its text under the picture, so it is
        // taller than a row by the picture's height, and the rows under it move down as far.
        const bool pictured = trueFalse && key.lesson == 2 && key.section == 1 && i == 1;
        const QString picture =
            pictured ? QStringLiteral("L%1S%2Q%3E%4.jpg").arg(key.lesson).arg(key.section).arg(key.question).arg(i)
                     : QString();
        const int taller = pictured ? pixelsToTwips(exercisePictureSize(picture).height()) + 100 : 0;
        const Place place =
            gapLine ? Place{900, kFirstItemTop + (i - 1) * 900, 8000, 600} : Place{900, top, 6200, 525 + taller};
        // The answer list of the toolbar plays the sounding answers after the question's texts.
        object(screen, name, n, place, sounding && trueFalse ? 3 + n : 0, n);
        rows_.add("RespostasPreenchemObjetos", key.to(kAnswerLevel) + screenObject(screen, name, n));
        if (pictured)
            exercisePicture(key, screen, "TrueFalse", 1, picture);
        rowShift_ += taller;
        if (gapLine) {
            // A gap with Acerto shows its mark in the check beside it.
            object(screen, "Check1", n, {place.left + place.width + 150, place.top, 450, place.height}, 0, 0,
                   {{"CorLetra", kMarkRed}, {"TamanhoLetra", 16}});
        }
    }

    static int sourceCount(const Question& question)
    {
        return int(std::count_if(question.exercises.begin(), question.exercises.end(),
                                 [](const Exercise& e) { return !e.answer; }));
    }

    // The text of the target that matches source n of a matching question.
    static QString targetText(const Question& question, int n)
    {
        for (const Exercise& e : question.exercises)
            if (e.answer && QString::fromLatin1(e.answer) == QString::number(n))
                return QString::fromLatin1(e.text);
        return {};
    }

    // A matching target, in the column right of the sources at the row of its place in the list;
    // its answer, the number of its source, is an answer of that source's exercise.
    void writeTarget(Key key, int screen, const Question& question, const Exercise& exercise)
    {
        const int row = key.exercise - sourceCount(question);
        key.exercise = QString::fromLatin1(exercise.answer).toInt();
        key.answer = 1;
        rows_.add("Respostas", key.to(kAnswerLevel) + Values{{"MaxPontosResposta", answerPoints(key.lesson, key.section)},
                                                             {"Mascara", " "},
                                                             {"SinalMascara", "."}});
        key.option = 1;
        addOption(key, QString::fromLatin1(exercise.answer), true, " ", ".");
        object(screen, "OrdenacaoDestino", row, {4500, kFirstItemTop + (row - 1) * kItemStep, 5000, 645}, 0, row);
        rows_.add("RespostasPreenchemObjetos", key.to(kAnswerLevel) + screenObject(screen, "OrdenacaoDestino", row));
    }

    void addOption(const Key& key, const QString& text, bool right, const char* mask, const char* sign, int branch = 0,
                   const QString& audio = {})
    {
        rows_.add("Opcoes", key.to(kOptionLevel) + Values{{"ConteudoOpcao", text},
                                                          {"AudioOpcao", audio.isEmpty() ? QVariant() : QVariant(audio)},
                                                          {"StatusOpcao", right},
                                                          {"Caminho", branch},
                                                          {"Mascara", mask},
                                                          {"SinalMascara", sign}});
    }

    // A choice: its text, the options under it and, on a lesson's first screen, its picture.
    void writeChoices(Key key, int screen, const Exercise& exercise, int n)
    {
        const int i = key.exercise;
        // Lesson 1's first choice: its options and its picture have recordings, heard once it is
        // corrected (the picture first, then the option chosen).
        const bool sounding = key.lesson == 1 && key.section == 1;
        const QString base = QStringLiteral("L%1S%2Q%3").arg(key.lesson).arg(key.section).arg(key.question);
        object(screen, "TextoExercicio", n, {900, kFirstItemTop, 6000, 500}, 0);
        rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "TextoExercicio", n));
        if (key.section == 1 && (key.lesson == 1 || key.lesson == 3) && i == 1) {
            // Lessons 1 and 3: the first choice exercise has a picture of its own (lesson 4's
            // choices have boxes under them where a picture would stand).
            object(screen, "ImagemExercicio", 1, kPicturePlace, sounding ? 1 : 0, 0, {{"Sombra", true}});
            rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "ImagemExercicio", 1));
            exercisePicture(key, screen, "ImagemExercicio", 1, base + QStringLiteral("E%1.jpg").arg(i),
                            sounding ? base + QStringLiteral("E%1.mp3").arg(i) : QString());
        }
        for (int o = 0; o < exercise.choices.size(); ++o) {
            const Choice& c = exercise.choices[o];
            key.option = o + 1;
            addOption(key, QString::fromLatin1(c.text), c.right, "alfaminusc", ")", c.branch,
                      sounding ? base + QStringLiteral("O%1.mp3").arg(key.option) : QString());
            object(screen, "MultiplaEscolha", key.option, {1200, 3300 + o * 600, 5600, 450}, 0, 0,
                   {{"PlayOrder", sounding && o == 0 ? 2 : 0}});
            rows_.add("OpcoesPreenchemObjetos", key.to(kOptionLevel) + screenObject(screen, "MultiplaEscolha", key.option));
        }
        if (exercise.followUp > 0)
            writeFollowUp(key, screen, exercise);
    }

    // Lesson 4's last section speaks the right options of its typed answers once corrected: the
    // recording of option O of exercise E of question Q is L4S4QqEeOo.mp3.
    static QString optionRecording(const Key& key)
    {
        if (key.lesson != 4 || key.section != 4)
            return {};
        return QStringLiteral("L%1S%2Q%3E%4O%5.mp3")
            .arg(key.lesson)
            .arg(key.section)
            .arg(key.question)
            .arg(key.exercise)
            .arg(key.option);
    }

    // One answer typed over several boxes: the exercise's text, and right of it a box for each
    // part of the key, all linked to the one answer; the boxes are numbered on over the screen.
    void writeBoxesOfOneAnswer(const Key& key, int screen, const QString& answer, int top)
    {
        object(screen, "TextoExercicio", key.exercise, {900, top, 4200, 500}, 0);
        rows_.add("ExerciciosPreenchemObjetos", key.to(kExerciseLevel) + screenObject(screen, "TextoExercicio", key.exercise));
        const QStringList parts = answer.split(QStringLiteral("___"));
        for (int b = 0; b < parts.size(); ++b) {
            const int index = ++boxes_;
            object(screen, "ConteudoResposta", index, {5300 + b * 1350, top, 1250, 400}, 0, index, {{"Acerto", false}});
            rows_.add("RespostasPreenchemObjetos", key.to(kAnswerLevel) + screenObject(screen, "ConteudoResposta", index));
        }
    }

    // The boxes under a choice that take its right option: the whole option in one box, or
    // each part between " - " in its own box (the part's first and last positions in Start
    // and MaxLen).
    void writeFollowUp(const Key& key, int screen, const Exercise& exercise)
    {
        QString right;
        for (const Choice& c : exercise.choices)
            if (c.right)
                right = QString::fromLatin1(c.text);
        const QStringList parts = exercise.followUp > 1 ? right.split(QStringLiteral(" - ")) : QStringList{right};
        const int top = 3300 + int(exercise.choices.size()) * 600 + 200;
        const int width = exercise.followUp > 1 ? 2400 : 3000;
        int start = 1;
        for (int b = 0; b < parts.size(); ++b) {
            const int index = b + 1;
            const bool split = parts.size() > 1;
            object(screen, "ConteudoResposta", index, {1200 + b * (width + 300), top, width, 400}, 0, index,
                   {{"Start", split ? start : 0},
                    {"MaxLen", split ? start + int(parts[b].size()) - 1 : 0},
                    {"Acerto", false}}); // the choice carries the mark
            rows_.add("RespostasPreenchemObjetos", key.to(kAnswerLevel) + screenObject(screen, "ConteudoResposta", index));
            start += int(parts[b].size()) + 3;
        }
    }

    // The words to drag, in a row under the boxes: each box's key and the words that fit none
    // (further options of the first answer), in an order that is not the boxes' own.
    void writeWordBank(Key key, int screen, const Question& question)
    {
        QList<Key> words;
        key.answer = 1;
        key.option = 1;
        for (int e = 1; e <= question.exercises.size(); ++e) {
            key.exercise = e;
            words << key;
        }
        key.exercise = 1;
        for (const char* wrong : question.wrongWords) {
            ++key.option;
            addOption(key, QString::fromLatin1(wrong), false, " ", ".");
            words << key;
        }
        std::rotate(words.begin(), words.begin() + 1, words.end());
        const int top = kFirstItemTop + int(question.exercises.size()) * kItemStep + 300;
        // Five words to a row.
        for (int w = 0; w < words.size(); ++w) {
            object(screen, "DragDropOrigem", w + 1, {900 + (w % 5) * 1700, top + (w / 5) * 600, 1400, 450}, 0);
            rows_.add("OpcoesPreenchemObjetos", words[w].to(kOptionLevel) + screenObject(screen, "DragDropOrigem", w + 1));
        }
    }

    // A picture of an exercise-level collection (the picture collection or an item).
    void exercisePicture(const Key& key, int screen, const char* collection, int index, const QString& file,
                         const QString& audio = {})
    {
        rows_.add("ImagensExercicios", key.to(kExerciseLevel) + Values{{"CodTela", screen},
                                                                       {"CodImagem", index},
                                                                       {"NomeObjeto", QString::fromLatin1(collection)},
                                                                       {"NomeImagem", file},
                                                                       {"AudioImagem", audio.isEmpty() ? QVariant() : QVariant(audio)}});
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
        for (const auto& [column, value] : look) {
            auto entry = std::find_if(values.begin(), values.end(), [&](const auto& e) { return e.first == column; });
            if (entry == values.end())
                values.push_back({column, value}); // a column only some objects fill
            else
                entry->second = value;
        }
        rows_.add("Objetos", screenObject(screen, name, index) + values);
        placed_.push_back({screen, QString::fromLatin1(name), index, place});
    }

    void writeAudioSections()
    {
        struct Audio {
            int lesson, number;
            const char* kind;
            const char* title;
        };
        const Audio audios[] = {
            {1, 1, "ST", "At school"},      {1, 1, "CL", "Complete the greetings"},
            {2, 1, "ST", "A family photo"}, {2, 1, "CL", "Complete the story"},
            {3, 1, "ST", "Getting up"},     {3, 2, "ST", "Going to school"},
            {3, 1, "CL", "Complete the day"},
            // Lesson 4's cloze text, under which the menu lists its gap section. The print text
            // stands in a lesson without a situation: the menu calls a lone situation and a lone
            // print text by the same name, which one lesson would then list twice.
            {4, 1, "CL", "Complete the family"}, {4, 1, "PR", "My family tree"},
            // The listening parts of the practice tests of lessons 1 and 2, titled as the menu
            // lists their tests: a resumed listening is found in the menu by its title.
            {1, 1, "LC", "Practice Test 1"}, {2, 1, "LC", "Practice Test 2"},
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
            // Two frames of two timed word groups each, one after the other over the first 2.4 s of
            // the situation's recording, which lasts longer (the shortest, L3ST2, about 2.7 s): a
            // frame clicked plays from inside the sound. A group's Len is where it ends.
            for (int frame = 1; frame <= 2; ++frame) {
                const Values frameKey = {{"CodLicao", a.lesson},
                                         {"CodSecAudio", a.number},
                                         {"TipoSecaoAudio", "ST"},
                                         {"CodQuadro", frame}};
                rows_.add("Quadros", frameKey + Values{{"TituloQuadro", QStringLiteral("Part %1").arg(frame)}});
                for (int group = 1; group <= 2; ++group) {
                    const int order = (frame - 1) * 2 + group - 1;
                    rows_.add("WordGroup", frameKey + Values{{"CodWordGroup", group},
                                                             {"Start", order * kWordGroupLength},
                                                             {"Len", (order + 1) * kWordGroupLength}});
                }
            }
        }
    }

    // Lesson 1's situation has a word list of two screens; its gap section has
    // the words of its exercise screen.
    void writeWords()
    {
        rows_.add("Formatacao", {{"TipoSecaoPalavras", "WA"},
                                 {"FundoNormal", 0xFFFFFF},
                                 {"LetraNormal", 0x000000},
                                 {"FundoExecucao", 0xFFFFC0},
                                 {"LetraExecucao", 0xFF0000}});
        rows_.add("Formatacao", {{"TipoSecaoPalavras", "VF"},
                                 {"FundoNormal", 0xFFFFFF},
                                 {"LetraNormal", 0x000000},
                                 {"FundoExecucao", 0xC0FFC0},
                                 {"LetraExecucao", 0x008000}});
        writeWordList(1, "ST", "WA", 901, 0, {"hello", "goodbye", "teacher", "student", "book", "pen"});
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
        // Four words to a screen; the screens are numbered on from the first.
        for (int w = 0; w < words.size(); ++w) {
            const int wordScreen = screen + 2 * (w / 4);
            const int box = w % 4 + 1;
            if (box == 1)
                rows_.add("Objetos", screenObject(wordScreen, "frmPalavras", 1) + Values{{"ImagemTela", "VOCAB1.jpg"},
                                                                                         {"PosicaoEsquerda", 0},
                                                                                         {"PosicaoSuperior", 0},
                                                                                         {"Altura", 9000},
                                                                                         {"Largura", 12000}});
            object(wordScreen, "Palavra", box, {1200, 1500 + (box - 1) * 700, 4000, 500}, 0);
            rows_.add("Palavras", key + screenObject(wordScreen, "Palavra", box) +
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
            // The book's videos are looked for from number 1 on.
            {1, 1, "Welcome to the course", "TRAILER.mp4", "VT"},
        };
        for (const Video& v : videos)
            rows_.add("Video", {{"CodLicao", v.lesson},
                                {"CodVideo", v.number},
                                {"Titulo", v.title},
                                {"ArqVideo", v.file},
                                {"Tipo", v.kind}});
    }

    struct Placed {
        int screen;
        QString name;
        int index;
        Place place;
    };

    Rows rows_;
    QString language_;
    int order_ = 0;         // stacking rank of the next object of the screen being written
    int rowShift_ = 0;      // how far taller items above push the next rows of the question down
    int boxes_ = 0;         // the answer boxes of several-box answers on the question's screen
    QList<Placed> placed_;  // the objects of the question being written
};

} // namespace

QString writeSampleLessonDatabase(const QString& contentRootHostPath, const QString& password,
                                  const QString& bookLanguage)
{
    const QString fileName = QString::fromLatin1(kFileName);
    const QString hostPath = QDir(contentRootHostPath).filePath(fileName);
    // A course written again gets a fresh book (a local run may have upgraded the old one).
    QFile::remove(hostPath);
    const auto database = db::Database::create(hostPath, password);
    createLessonDatabase(*database);
    database->beginTransaction();
    BookWriter(*database, bookLanguage).write();
    database->commitTransaction();
    database->Close();
    return fileName;
}

} // namespace pel::mkcourse
