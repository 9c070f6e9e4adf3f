// The sample shop PC program: serves the LAN interface on 127.0.0.1 for trying the app by hand.
#include "fake_shop_pc.h"
#include "sample_shop.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The application object has to exist before the parser processes the arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sample_shop_pc"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A sample shop PC program on 127.0.0.1 (sign in as admin / 1234)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("Port to listen on (default 8787; 0 picks a free one)."));
    const QCommandLineOption workSeconds(QStringLiteral("work-seconds"),
                                         QStringLiteral("Carry out orders and counts this many seconds after their request, "
                                                        "which gets no answer (try 70: longer than the app waits)."),
                                         QStringLiteral("seconds"));
    parser.addOption(workSeconds);
    // Handles --help and unknown options itself and exits before anything is built.
    parser.process(app);

    quint16 port = 8787;
    // Only the first positional argument is read; anything that is not a number from 0 to 65535
    // ends the program with code 2.
    if (!parser.positionalArguments().isEmpty()) {
        bool ok = false;
        port = parser.positionalArguments().first().toUShort(&ok);
        if (!ok) {
            std::fprintf(stderr, "not a port: %s\n", qPrintable(parser.positionalArguments().first()));
            return 2;
        }
    }

    // The shop registers its handlers on pc in its constructor, so it must be built before
    // listening starts.
    quelmar::FakeShopPc pc;
    quelmar::SampleShop shop(pc);
    if (parser.isSet(workSeconds)) {
        bool ok = false;
        const int seconds = parser.value(workSeconds).toInt(&ok);
        // Negative or non-numeric seconds end the program with code 2. The delay is read per
        // request, so setting it after the handlers exist still applies.
        if (!ok || seconds < 0) {
            std::fprintf(stderr, "not a number of seconds: %s\n", qPrintable(parser.value(workSeconds)));
            return 2;
        }
        shop.setWorkDelay(std::chrono::seconds(seconds));
    }
    if (!pc.listenLocal(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("Sample shop PC program with %d items at %s\n", shop.itemCount(), qPrintable(pc.baseUrl()));
    std::printf("Sign in as admin / 1234 or somchai / 1234. Ctrl+C stops it.\n");
    // Flushing makes the banner appear at once when stdout is a pipe.
    std::fflush(stdout);
    return app.exec();
}
