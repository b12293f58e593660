#pragma once
// The pictures that the sample book's exercise screens show beside their texts and items
// (a block picture, exercise pictures and a true-or-false item's picture, the speaking pictures
// of a gap section), in the book's picture folder IMAGEM\LIVRO\. The lessons' first question
// pictures come with the book's media.
#include <QSize>
#include <QString>
#include <QStringList>

namespace pel::mkcourse {

// The file names, as the lesson database names them.
QStringList exercisePictureNames();

// A picture's size in pixels (empty for a name not among them): the screens leave room for it.
QSize exercisePictureSize(const QString& name);

// Paints them under the content root (a host folder); returns whether every file was made.
// Needs a QGuiApplication (pictures carry text).
bool writeExercisePictures(const QString& contentRootHostPath);

} // namespace pel::mkcourse
