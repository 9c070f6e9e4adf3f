// Runs the sample cloud API on 127.0.0.1 for trying the cloud screens by hand.
#include "sample_cloud_shop.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

using namespace quelmar;

int main(int argc, char **argv)
{
    // Pictures are drawn offscreen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample cloud API on 127.0.0.1"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("port to listen on (default 8788; 0 picks a free one)"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("password of the sample users"),
                                      QStringLiteral("text"), QStringLiteral("demo"));
    const QCommandLineOption tokenUses(QStringLiteral("token-uses"),
                                       QStringLiteral("bearer requests a token lasts (default 20)"),
                                       QStringLiteral("count"), QStringLiteral("20"));
    parser.addOption(password);
    parser.addOption(tokenUses);
    // process prints the help text and exits on --help, and also exits on an unknown option.
    parser.process(app);

    bool ok = true;
    // Without a port argument 8788 is used; toUShort rejects text and values above 65535, so
    // "70000" reaches the error below.
    const quint16 port = parser.positionalArguments().isEmpty() ? 8788 : parser.positionalArguments().first().toUShort(&ok);
    if (!ok) {
        std::fprintf(stderr, "not a port: %s\n", qPrintable(parser.positionalArguments().first()));
        return 2;
    }
    // The shop keeps a reference to api, which is declared first so it is destroyed after the
    // shop.
    FakeCloudApi api;
    // A token-uses value below 1, or one that is not a number and so reads as 0, is raised to 1.
    SampleCloudShop shop(api, parser.value(password), qMax(1, parser.value(tokenUses).toInt()));
    // Listening starts only after the shop has registered its operations.
    if (!api.listenLocal(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("cloud API at %s\nset \"cloud_api_endpoint\" to it; sign in as admin or staff\n", qPrintable(api.baseUrl()));
    std::fflush(stdout);
    // Serves requests until the application quits.
    return app.exec();
}
