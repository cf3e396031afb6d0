#ifndef LIMITEDCHILD_H
#define LIMITEDCHILD_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <sys/resource.h>

// Runs one scenario of the current test program in a child process under a
// resource limit (setrlimit), so that a fault which exhausts the resource ends
// the child and not the suite. The child is the test program itself, started
// with "-child <scenario> <arguments...>"; ZELNOR_TEST_MAIN_WITH_CHILDREN hands
// such a start to TestObject::runChild(arguments) instead of running the tests.
// The child reports its findings as "key=value" lines on its standard output
// (report()) for the parent to check.
namespace LimitedChild {

struct Result
{
    bool exitedNormally = false; // false when a signal ended it, or it never ran
    int exitCode = -1;
    QMap<QString, QString> values; // the reported lines
    QByteArray log;                // everything on its standard error
};

// Starts the scenario with arguments under the limit for resource (an RLIMIT_*
// constant) and waits for the child to end.
Result run(const QStringList &arguments, int resource, rlim_t limit);

// What a child start passes after "-child": the scenario and its arguments;
// empty for a normal start.
QStringList childArguments(const QStringList &programArguments);

// One finding of the child, for the parent's Result::values.
void report(const QString &key, const QString &value);

// AddressSanitizer reserves far more address space than any useful limit on it.
constexpr bool addressSpaceCanBeLimited()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace LimitedChild

#define ZELNOR_TEST_MAIN_WITH_CHILDREN(Application, TestObject)                                    \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        const QStringList childStart = LimitedChild::childArguments(app.arguments());              \
        if (!childStart.isEmpty())                                                                 \
            return TestObject::runChild(childStart);                                               \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#endif // LIMITEDCHILD_H
