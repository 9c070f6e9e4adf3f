// The host registers every platform service in its documented order.
#include "plugins/host_plugins.h"

#include "platform/package_info.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

#include <QtTest>

using namespace quelmar;

namespace {
/** A service interface that no plug-in implements yet. */
class UnbuiltService : public PlatformService
{
public:
    static constexpr const char *serviceName = "keep_awake";
};
} // namespace

class HostPluginsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersInTheDocumentedOrder();
};

void HostPluginsTest::registersInTheDocumentedOrder()
{
    PluginRegistry registry;
    registerPlugins(registry);
    QCOMPARE(registry.registrationOrder(), PluginRegistry::documentedOrder());
    QVERIFY(registry.find<Preferences>());
    QVERIFY(registry.find<SecureStore>());
    QCOMPARE(QCoro::waitFor(registry.service<PackageInfo>().version()), QStringLiteral(QUELMAR_VERSION));
    try {
        registry.service<UnbuiltService>();
        QFAIL("a service without a plug-in must answer not implemented");
    } catch (const PlatformException &e) {
        QVERIFY(e.isNotImplemented());
    }
}

QTEST_GUILESS_MAIN(HostPluginsTest)
#include "tst_host_plugins.moc"
