// itemlab: shows one item control with given members, to look at its looks and marks.
//
//   itemlab KIND [--icons DIR] [--set NAME=VALUE]... [--call NAME[=ARG]]... [--png FILE]
//
// KIND is an item control: TrueFalse, MultiplaEscolha, ConteudoResposta, ObjetoTexto, Tracejado,
// OrdenacaoSimples, OrdenacaoDestino, OrdenacaoOrigem, DragDropOrigem or LabelDD (the moving
// label). The item is element 1 of its array in a host window that plays no sound and calls itself
// the exercise screen. --set writes a member by name, --call runs an operation by name, in the order
// given (ClicaME clicks an option, ResultadoCorrecao and the Check operations show the marks).
// --icons names a host folder with the pointer files (it becomes drive C: and DiretorioIcones C:\).
// With --png the window is drawn offscreen into FILE and the program ends; without it the window
// stays open (under Xvfb, for instance).
#include "base/Error.h"
#include "items/ControlArray.h"
#include "items/ItemHost.h"
#include "items/SomItens.h"
#include "items/LateBound.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/MovLabel.h"
#include "items/MultiplaEscolha.h"
#include "items/ObjetoTexto.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QWidget>

#include <memory>

using namespace pel;

namespace {

class LabHost : public QWidget, public ItemHost, public SomItens {
public:
    ControlArrayBase* array = nullptr;

    QString strFormAtivo() const override { return QStringLiteral("FrmExercicios"); }
    OleColor screenForeColor() const override { return 0; }
    void setNavegacaoAtiva(bool) override {}
    SomItens& somItens() override { return *this; }
    int MediaState() const override { return 0; }
    void MediaStop() override {}
    void TocaAudio(const QString& arquivo) override { QTextStream(stdout) << "play " << arquivo << "\n"; }
    void InterrompeAudio() override {}
    void MontaSliderEQDisable() override {}
    void stopSliderTimer() override {}
    void disableSliderEQ() override {}
    void AtualizaBarraExercicios() override {}
    void clickPendingToolbarButton() override {}
    int arrayCount(const QString& name) const override
    {
        return array && array->name() == name ? array->count() : 0;
    }
    int arrayUBound(const QString& name) const override
    {
        return array && array->name() == name ? array->UBound() : 0;
    }
    QWidget* arrayElement(const QString& name, int index) const override
    {
        return array && array->name() == name ? array->element(index) : nullptr;
    }
    QString numberLabelCaption(int) const override { return {}; }
    bool numberLabelVisible(int) const override { return false; }
    void setNumberLabelColor(int, OleColor) override {}
};

int usage()
{
    QTextStream(stderr) << "usage: itemlab KIND [--icons DIR] [--set NAME=VALUE]... "
                           "[--call NAME[=ARG]]... [--png FILE]\n";
    return 2;
}

// "\n" in a value stands for a line feed, so that option texts of several lines can be given.
QVariant valueOf(const QString& text)
{
    QString v = text;
    v.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool offscreen = args.contains(QStringLiteral("--png"));
    if (offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (args.isEmpty())
        return usage();

    const QString kind = args.takeFirst();
    LabHost host;
    host.resize(480, 200);
    std::unique_ptr<ControlArrayBase> array;
    ItemControl* item = nullptr;
    if (kind == u"TrueFalse") {
        auto* a = new ControlArray<TrueFalse>(kind, &host);
        array.reset(a);
        TrueFalse* t = a->Load(1);
        t->setOptions(QStringLiteral("T,F"));
        item = t;
    } else if (kind == u"ConteudoResposta") {
        auto* a = new ControlArray<ConteudoResposta>(kind, &host);
        array.reset(a);
        ConteudoResposta* c = a->Load(1);
        c->setText(QStringLiteral("resposta"));
        item = c;
    } else if (kind == u"ObjetoTexto") {
        auto* a = new ControlArray<ObjetoTexto>(kind, &host);
        array.reset(a);
        ObjetoTexto* t = a->Load(1);
        t->setTextRTF(QStringLiteral(R"({\rtf1\ansi\fs24 Leia o texto \b com aten\'e7\'e3o\b0 .})"));
        item = t;
    } else if (kind == u"Tracejado") {
        auto* a = new ControlArray<Tracejado>(kind, &host);
        array.reset(a);
        Tracejado* t = a->Load(1);
        t->setTexto(QStringLiteral("I [am] a student.\nShe [is] my [friend]."));
        item = t;
    } else if (kind == u"DragDropOrigem") {
        auto* a = new ControlArray<DragDropOrigem>(kind, &host);
        array.reset(a);
        DragDropOrigem* d = a->Load(1);
        d->setTexto(QStringLiteral("palavra"));
        item = d;
    } else if (kind == u"LabelDD") {
        auto* a = new ControlArray<MovLabel>(kind, &host);
        array.reset(a);
        MovLabel* m = a->Load(1);
        m->setTexto(QStringLiteral("palavra"));
        item = m;
    } else if (kind == u"MultiplaEscolha") {
        auto* a = new ControlArray<MultiplaEscolha>(kind, &host);
        array.reset(a);
        item = a->Load(1);
    } else if (kind == u"OrdenacaoSimples") {
        auto* a = new ControlArray<OrdenacaoSimples>(kind, &host);
        array.reset(a);
        item = a->Load(1);
    } else if (kind == u"OrdenacaoDestino") {
        auto* a = new ControlArray<OrdenacaoDestino>(kind, &host);
        array.reset(a);
        item = a->Load(1);
    } else if (kind == u"OrdenacaoOrigem") {
        auto* a = new ControlArray<OrdenacaoOrigem>(kind, &host);
        array.reset(a);
        item = a->Load(1);
    } else {
        return usage();
    }
    host.array = array.get();
    item->setAuthorMode(false);
    item->Move(300, 300, item->Width(), item->Height());
    item->show();

    QString png;
    try {
        while (!args.isEmpty()) {
            const QString option = args.takeFirst();
            if (args.isEmpty())
                return usage();
            const QString value = args.takeFirst();
            const qsizetype eq = value.indexOf(QLatin1Char('='));
            if (option == u"--png") {
                png = value;
            } else if (option == u"--icons") {
                DriveTable::instance().configure(QStringLiteral("C=") + QDir(value).absolutePath());
                item->setDiretorioIcones(QStringLiteral("C:\\"));
            } else if (option == u"--set" && eq > 0) {
                setMember(item, value.left(eq), valueOf(value.mid(eq + 1)));
            } else if (option == u"--call") {
                callMember(item, eq > 0 ? value.left(eq) : value,
                           eq > 0 ? QVariantList{valueOf(value.mid(eq + 1))} : QVariantList{});
            } else {
                return usage();
            }
        }
    } catch (const Error& e) {
        QTextStream(stderr) << "itemlab: " << e.text() << "\n";
        return 1;
    }

    host.resize(std::max(480, item->x() + item->width() + 20), std::max(120, item->y() + item->height() + 20));
    host.show();
    if (!png.isEmpty()) {
        QApplication::processEvents();
        if (!host.grab().save(png)) {
            QTextStream(stderr) << "itemlab: cannot write " << png << "\n";
            return 1;
        }
        return 0;
    }
    return app.exec();
}
