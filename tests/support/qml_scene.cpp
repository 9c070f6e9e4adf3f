/*
 * Loads a QML root from bytes into the host's view and shows it. Component errors go into m_errors
 * and any failure returns null.
 */
#include "qml_scene.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace quelmar {

QQuickItem *QmlScene::load(const QByteArray &qml)
{
    // A fixed qrc URL gives the text a base for relative imports.
    const QUrl url(QStringLiteral("qrc:/scenes/Scene.qml"));
    auto *component = new QQmlComponent(m_view.engine(), &m_view);
    component->setData(qml, url);
    // Errors are checked twice: after setData for compiling and after create for making the
    // object.
    if (component->isError()) {
        for (const auto &e : component->errors())
            m_errors.append(e.toString());
        return nullptr;
    }
    QObject *object = component->create();
    if (!object) {
        for (const auto &e : component->errors())
            m_errors.append(e.toString());
        return nullptr;
    }
    // The component is parented to the view, which also takes the created root.
    m_view.setContent(url, component, object);
    if (!showAndDraw(m_view, m_errors))
        return nullptr;
    return root();
}

} // namespace quelmar
