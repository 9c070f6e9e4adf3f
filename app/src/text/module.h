#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quelmar {

/** @brief Small text helpers shared by the screens. */
class Module
{
public:
    /** A group name made only of brackets and blanks counts as no group (the empty text). */
    static QString cleanGroupName(const std::optional<QString> &text);
    /** A failure's text as shown to users: the first "Exception:" removed, trimmed. */
    static QString ExtractErrorMessage(const QString &text);
};

/** @brief Today's local date as "dd/MM/yyyy", fixed at its first use for the rest of the run. */
QString kCurrentDateString();

/** @brief `Module.cleanGroupName` and `Module.ExtractErrorMessage` for the views. */
class ModuleQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Module)
    QML_SINGLETON

    Q_PROPERTY(QString kCurrentDateString READ currentDate CONSTANT)

public:
    using QObject::QObject;
    Q_INVOKABLE QString cleanGroupName(const QVariant &text) const;
    Q_INVOKABLE QString extractErrorMessage(const QString &text) const { return Module::ExtractErrorMessage(text); }
    QString currentDate() const { return kCurrentDateString(); }
};

} // namespace quelmar
