// The RTF reader on any text: content and messages come from databases a course or a damaged
// disc may hold. The document read is also written back and read again, which walks the writer
// over whatever the reader made.
#include "FuzzSupport.h"
#include "widgets/Rtf.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pel::fuzz::ensureApplication();
    // Byte for byte: RTF is seven-bit text, and \'hh carries the rest.
    const QString text = QString::fromLatin1(pel::fuzz::bytes(data, size));
    QTextDocument doc;
    pel::rtf::read(text, doc);
    (void)pel::rtf::plainText(doc);
    const int end = pel::rtf::documentToTextPosition(doc, doc.characterCount());
    (void)pel::rtf::textToDocumentPosition(doc, end / 2);
    QTextDocument again;
    pel::rtf::read(pel::rtf::write(doc), again);
    return 0;
}
