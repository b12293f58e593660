/*
 * Produces the sample book's media from fixed tables: pictures are painted here and saved as
 * JPEGs, while sounds and videos are only described, as text or a number plus a target path, and
 * handed to a MediaJobs the caller owns. Book content goes under one root; question numbers, the
 * right and wrong sounds and the audio screens' backgrounds go under the common one. The full run
 * hands over its jobs first and then paints through the same routine that can be called alone. The
 * result speaks for the pictures only.
 */
#include "BookMedia.h"

#include "MediaJobs.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>

namespace pel::mkcourse {
namespace {

// The spoken files, by folder under SOM\LIVRO, with what each says.
struct Speech {
    // The folder is a single path step and the name has no extension: EX with L1S1Q1 ends up as
    // SOM/LIVRO/EX/L1S1Q1.mp3 under the book's root. Folder and name together must be unique,
    // since two equal pairs would aim at the same file.
    QString folder, name, text;
};

QList<Speech> speeches()
{
    QList<Speech> list;
    // Every statement says the same: one recording, copied.
    const QStringList common = {"S1Q1", "S1Q2", "S2Q1", "S2Q2", "S2Q3", "S3Q1", "S4Q1", "S4Q2", "S1Q1T", "S1Q1P",
                                "S5Q1", "S5Q2"};
    // Lesson 4 (its gap section's files follow).
    const QStringList lessons[] = {common + QStringList{"S6Q1", "S6Q2"}, common + QStringList{"S6Q1", "S6Q2"},
                                   common + QStringList{"S6Q1", "S6Q2", "S6Q3", "S2Q4", "S4Q3", "S4Q4", "S4Q5"},
                                   {"S1Q1", "S1Q2", "S1Q3", "S2Q1", "S2Q2", "S4Q1", "S4Q2", "S5Q1", "S1Q1T", "S1Q1P"}};
    // The bound and the lessons array go together: a fifth lesson needs a fifth entry, or the
    // index runs past the end. Lesson 3 with part S2Q4 gives the name L3S2Q4.
    for (int lesson = 1; lesson <= 4; ++lesson)
        for (const QString& part : lessons[lesson - 1])
            list.push_back({"EX", QStringLiteral("L%1%2").arg(lesson).arg(part), "Listen and answer."});
    // Lesson 1's first section: its true-or-false answers, its choice's options and picture.
    list += {{"EX", "L1S1Q1R1", "Anna is a student."},
             {"EX", "L1S1Q1R2", "Tom is a teacher."},
             {"EX", "L1S1Q1R3", "They are at school."},
             {"EX", "L1S1Q2O1", "I'm fine, thanks."},
             {"EX", "L1S1Q2O2", "I'm ten."},
             {"EX", "L1S1Q2O3", "I'm from Brazil."},
             {"EX", "L1S1Q2E1", "How are you?"}};
    // Lesson 4's gap section: the statements, the sentences a click plays with their boxes
    // inverted, and the texts its pictures speak.
    list += {{"EX", "L4S3Q1", "Listen and answer."},
             {"EX", "L4S3Q2", "Listen and write the word."},
             {"EX", "L4S3Q1T", "Anna says hello."},
             {"EX", "L4S3Q1E1", "My name is Anna."},
             {"EX", "L4S3Q1E2", "I am a student."},
             {"EX", "L4S3Q2E1T", "Anna and her sister."}};
    // Lesson 4's last section: the right options of its typed answers.
    list += {{"EX", "L4S4Q1E1O1", "went home"},
             {"EX", "L4S4Q1E2O1", "get up"},
             {"EX", "L4S4Q2E1O1", "grandmother"},
             {"EX", "L4S4Q2E1O2", "granny"},
             {"EX", "L4S4Q2E2O1", "grandfather"},
             {"EX", "L4S4Q2E2O2", "grandpa"}};
    // Each name under ST, CL, PR and LC also stands in the background list of writeBookPictures,
    // so an entry added here needs its picture there. The WA and VF words have none.
    list += {{"ST", "L1ST1", "Hello! My name is Anna. I am a student."},
             {"ST", "L2ST1", "This is my family. My father, my mother and my brother."},
             {"ST", "L3ST1", "I get up at seven. I have breakfast at half past seven."},
             {"ST", "L3ST2", "On Saturday I play football with my friends."},
             {"CL", "L1CL1", "Hello! My name is Anna. I am a student."},
             {"CL", "L2CL1", "My name is Tom. I am ten. This is my sister."},
             {"CL", "L3CL1", "I get up at seven. She goes to school."},
             {"CL", "L4CL1", "My sister is Anna. She is a student."},
             {"PR", "L4PR1", "They are my parents."},
             {"LC", "L1LC1", "Hello! How are you? I am fine, thanks."},
             {"LC", "L2LC1", "This is my grandfather. He is my father's father."},
             {"WA", "hello", "hello"},
             {"WA", "goodbye", "goodbye"},
             {"WA", "teacher", "teacher"},
             {"WA", "student", "student"},
             {"WA", "book", "book"},
             {"WA", "pen", "pen"},
             {"VF", "name", "name"},
             {"VF", "am", "am"},
             {"VF", "is", "is"}};
    return list;
}

// Fills one picture with a colour, frames it and centres the caption, wrapped at words. False
// means the file could not be saved, which is also how a folder that could not be made shows up.
bool writePicture(const QString& hostPath, const QString& caption, QSize size, const QColor& colour)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    // The text grows with the picture: 240 pixels of height give 30-pixel letters, 1123 give 140.
    // The division is whole, so a height under 8 would give size 0, which Qt does not accept.
    font.setPixelSize(size.height() / 8);
    painter.setFont(font);
    // An outline is drawn one pixel beyond the rectangle's width and height, so without the
    // adjustment its right and bottom edges would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, caption);
    painter.end();
    return picture.save(hostPath, "JPG", 90);
}

} // namespace

bool writeBookPictures(const QString& root, const QString& common)
{
    bool ok = true;
    const QString pictures = root + "/IMAGEM/LIVRO/";
    // Here and below the call stands before "&& ok": the other way round, the first failure would
    // keep the remaining pictures from being painted.
    for (int lesson = 1; lesson <= 4; ++lesson)
        ok = writePicture(pictures + QStringLiteral("L%1S1Q1.jpg").arg(lesson), QStringLiteral("Lesson %1").arg(lesson),
                          {320, 240}, QColor(0xE8, 0xF0, 0xFF)) && ok;
    ok = writePicture(pictures + "VOCAB1.jpg", QStringLiteral("hello · goodbye · teacher · student"), {480, 320},
                      QColor(0xFF, 0xF4, 0xD8)) && ok;
    // The page number is padded to two digits, so page 1 becomes PAG01.jpg.
    for (int page = 1; page <= 5; ++page)
        ok = writePicture(pictures + QStringLiteral("PAG%1.jpg").arg(page, 2, 10, QLatin1Char('0')),
                          QStringLiteral("Workbook page %1").arg(page), {794, 1123}, Qt::white) && ok;
    const QString backgrounds = common + "/IMAGEM/SISTEMA/TLA_AUD/TLA_FDO/IMG_FDO/";
    for (const char* name :
         {"L1ST1", "L1CL1", "L1LC1", "L2ST1", "L2CL1", "L2LC1", "L3ST1", "L3ST2", "L3CL1", "L4CL1", "L4PR1"})
        ok = writePicture(backgrounds + name + ".jpg", QString::fromLatin1(name), {640, 480}, QColor(0xDD, 0xEE, 0xDD)) && ok;
    return ok;
}

bool writeBookMedia(const QString& root, const QString& common, MediaJobs& jobs)
{
    for (const Speech& s : speeches())
        jobs.speech(s.text, QStringLiteral("en"), QStringLiteral("%1/SOM/LIVRO/%2/%3.mp3").arg(root, s.folder, s.name));
    // The spoken question numbers of the three book languages, and the right and wrong sounds.
    const std::pair<const char*, const char*> languages[] = {{"POR", "pt"}, {"ING", "en"}, {"ESP", "es"}};
    // The number is passed as digits and the voice decides the language it is read in. Number 7
    // for POR goes to POR/M07.MP3, with the extension in capitals, unlike the other sounds.
    for (const auto& [folder, voice] : languages)
        for (int n = 1; n <= 12; ++n)
            jobs.speech(QString::number(n), QString::fromLatin1(voice),
                        QStringLiteral("%1/SOM/SISTEMA/NUM_QST/%2/M%3.MP3")
                            .arg(common, QLatin1String(folder))
                            .arg(n, 2, 10, QLatin1Char('0')));
    jobs.speech(QStringLiteral("Right!"), QStringLiteral("en"), common + "/SOM/SISTEMA/Check.mp3");
    jobs.speech(QStringLiteral("Try again."), QStringLiteral("en"), common + "/SOM/SISTEMA/Error.mp3");
    for (const char* name : {"L1V1", "L2V1", "L2V2", "TRAILER"})
        jobs.video(3, root + "/VIDEO/LIVRO/" + name + ".mp4");
    // By now the sounds and videos are already with jobs, so a failed picture does not hold them
    // back; the caller learns of it from the result.
    const bool ok = writeBookPictures(root, common);
    if (!ok)
        std::fprintf(stderr, "mkcourse: some of the book's pictures could not be made\n");
    return ok;
}

} // namespace pel::mkcourse
