#pragma once
// The sample book's workbook pages: the pages, the print objects placed on them and the links
// that tie the student's work (identification, section summaries, answers, options) to them.

namespace pel::mkcourse {

class Rows;

// Writes the pages and their print objects; the content rows they link to must be written already
// (an answer's box is laid out by its question's kind and its key).
void writePrintObjects(Rows& rows);

} // namespace pel::mkcourse
