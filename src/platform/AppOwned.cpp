#include "platform/AppOwned.h"

#include <QCoreApplication>

namespace {

// Holds the single objects and destroys them in the reverse order of their making, so that a
// later object, which may use an earlier one, goes first.
class Keeper : public QObject {
public:
    using QObject::QObject;
    ~Keeper() override {
        const QObjectList owned = children();
        for (auto object = owned.crbegin(); object != owned.crend(); ++object)
            delete *object;
    }
};

QPointer<Keeper> keeper;

void destroyKeeper() {
    delete keeper.data();
}

} // namespace

namespace AppOwned {

QObject *adopt(QObject *object) {
    QCoreApplication *app = QCoreApplication::instance();
    Q_ASSERT_X(app, "AppOwned::adopt", "the application object must exist first");
    if (!keeper) {
        keeper = new Keeper(app);
        // First thing when the application object goes, before any of Qt is taken down; not
        // when the event loop ends, because the windows that show these objects live on until
        // the program's own objects are destroyed after the loop.
        qAddPostRoutine(destroyKeeper);
    }
    object->setParent(keeper);
    return object;
}

} // namespace AppOwned
