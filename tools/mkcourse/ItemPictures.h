#pragma once
// The pointer pictures of the exercise items in the course's icon folder:
// "som.ico" (the item has a sound), "click.ico" (click mode), "write.cur"
// (write mode, its hot spot at the pencil's tip) and "erase.ico" (an answer
// being redone), drawn here.
#include <QString>

namespace pel::mkcourse {

void writeItemPictures(const QString& folderHostPath);

} // namespace pel::mkcourse
