#pragma once
// A host window for item controls: it keeps the arrays by name, says which
// screen is active, and records what the items asked of it. The icon folder
// C:\ICONES\ holds the four pointer files, drawn here.
#include "common/ColecoesPorNome.h"
#include "common/TempDir.h"
#include "platform/DriveFixture.h"
#include "base/Error.h"
#include "items/ControlArray.h"
#include "items/IconFile.h"
#include "items/ItemHost.h"
#include "items/LateBound.h"
#include "items/MultiplaEscolha.h"
#include "items/SomItens.h"
#include "items/TrueFalse.h"
#include "platform/Drives.h"

#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

namespace pel::test {

// The player's sound as the items see it: it records the sounds asked for and plays none.
class FakeSom : public SomItens {
public:
    QStringList played;
    int stops = 0, sliderOff = 0;
    int media = 0; // the shared player's state

    int MediaState() const override { return media; }
    void MediaStop() override { ++stops; }
    void TocaAudio(const QString& arquivo) override { played << arquivo; }
    void InterrompeAudio() override {}
    void MontaSliderEQDisable() override { ++sliderOff; }
    void stopSliderTimer() override {}
    void disableSliderEQ() override {}
};

class FakeHost : public QWidget, public ItemHost, public ColecoesPorNome, public FakeSom {
public:
    QString screen = QStringLiteral("FrmExercicios");
    OleColor fore = 0x00404040u;
    bool navegacao = true;
    int toolbar = 0, pending = 0;

    QString strFormAtivo() const override { return screen; }
    OleColor screenForeColor() const override { return fore; }
    void setNavegacaoAtiva(bool running) override { navegacao = running; }
    SomItens& somItens() override { return *this; }
    void AtualizaBarraExercicios() override { ++toolbar; }
    void clickPendingToolbarButton() override { ++pending; }
    ColecoesItens& colecoes() override { return *this; }
};

class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::darkBlue);
        for (const char* name : {"som.ico", "click.ico", "erase.ico"})
            tmp.write(QStringLiteral("c/ICONES/") + name, iconFileBytes(picture));
        tmp.write("c/ICONES/write.cur", cursorFileBytes(picture, QPoint(2, 30)));
        tmp.write("c/SOM/fala.mp3", "ID3");
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
        host.arrays = {{"TrueFalse", &tf}, {"MultiplaEscolha", &me}};
        host.resize(900, 700);
    }

    // A live element ready for use, as the screen builder leaves it.
    TrueFalse* loadTrueFalse(int index, const QString& options = QStringLiteral("T,F"))
    {
        TrueFalse* item = tf.Load(index);
        item->setAuthorMode(false);
        item->setDiretorioIcones(Icons);
        item->setOptions(options);
        item->setTexto(QStringLiteral("The sky is blue."));
        item->show();
        return item;
    }
    MultiplaEscolha* loadOption(int index, qint16 exercise, qint16 answer, qint16 look = 0)
    {
        MultiplaEscolha* item = me.Load(index);
        item->setAuthorMode(false);
        item->setDiretorioIcones(Icons);
        item->setClickMode(look);
        item->setExercicioGroup(exercise);
        item->setGroup(exercise);
        item->setRespostaGroup(answer);
        item->setTexto(QStringLiteral("Option %1").arg(index));
        item->Move(0, 600 * index, 3000, 500);
        item->show();
        return item;
    }

    static inline const QString Icons = QStringLiteral("C:\\ICONES\\");
    static inline const QString Sound = QStringLiteral("C:\\SOM\\fala.mp3");

    TempDir tmp;
    FakeHost host;
    ControlArray<TrueFalse> tf{QStringLiteral("TrueFalse"), &host};
    ControlArray<MultiplaEscolha> me{QStringLiteral("MultiplaEscolha"), &host};
};

// The members of a control in their order, each checked to resolve by name: an operation to a
// method, any other member to a property, writable unless it is read-only. With kinds, each name
// is followed by ":" and its kind's number.
inline QStringList checkedMemberOrder(const QMetaObject* meta, bool withKinds = false)
{
    QStringList names;
    for (const MemberEntry& e : memberOrder(meta)) {
        names << (withKinds ? e.name + ":" + QString::number(int(e.kind)) : e.name);
        if (e.kind == MemberKind::Operation) {
            bool found = false;
            for (int i = 0; i < meta->methodCount(); ++i)
                found = found || QLatin1String(meta->method(i).name()) == e.name;
            EXPECT_TRUE(found) << e.name.toStdString();
            continue;
        }
        const int property = meta->indexOfProperty(e.name.toLatin1().constData());
        EXPECT_GE(property, 0) << e.name.toStdString();
        if (property >= 0 && e.kind != MemberKind::ReadOnly) {
            EXPECT_TRUE(meta->property(property).isWritable()) << e.name.toStdString();
        }
    }
    return names;
}

// "Name" for a read-write entry, "Name:r", "Name:w", "Name:v", "Name:op" for the others, as
// checkedMemberOrder(meta, true) gives them.
inline QStringList expectedMemberOrder(const QString& entries)
{
    QStringList out;
    for (const QString& entry : entries.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(':');
        const QString kind = parts.value(1, "rw");
        const int k = kind == "v" ? 0 : kind == "rw" ? 1 : kind == "r" ? 2 : kind == "w" ? 3 : 4;
        out << parts[0] + ":" + QString::number(k);
    }
    return out;
}

} // namespace pel::test
