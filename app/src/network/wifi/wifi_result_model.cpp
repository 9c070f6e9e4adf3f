#include "wifi_result_model.h"

#include <algorithm>
#include <utility>

namespace quelmar {

namespace {

/** The envelope object inside a decoded answer, or nullptr when there is none. */
Json *unwrap(Json &body)
{
    if (!body.is_object())
        return nullptr;
    if (body.contains("result_code") || body.contains("resultCode"))
        return &body;
    if (body.size() != 1)
        return &body;
    Json &inner = body.begin().value();
    return inner.is_object() ? &inner : nullptr;
}

/** The key of the first of two spellings that is present and not null, or nullptr. */
const char *either(const Json &object, const char *first, const char *second)
{
    for (const char *key : {first, second}) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null())
            return key;
    }
    return nullptr;
}

} // namespace

WifiResultModel WifiResultModel::formatError()
{
    WifiResultModel model;
    model.resultCode = QStringLiteral("200");
    model.message = QStringLiteral("รูปแบบข้อมูลจากเครื่องคอมพิวเตอร์ไม่ถูกต้อง");
    return model;
}

WifiResultModel WifiResultModel::fromJson(Json body)
{
    Json *envelope = unwrap(body);
    if (!envelope)
        return formatError();
    WifiResultModel model;
    if (const char *key = either(*envelope, "result_code", "resultCode"))
        model.resultCode = jsonScalarText((*envelope)[key]);
    if (const char *key = either(*envelope, "message", "Message"))
        model.message = jsonScalarText((*envelope)[key]);
    if (const char *key = either(*envelope, "data", "Data")) {
        model.data = std::move((*envelope)[key]);
        envelope->erase(key);
    }
    model.raw = std::move(*envelope);
    return model;
}

std::optional<Json> WifiResultModel::dataObject() const &
{
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return *data;
    if (data->is_array() && !data->empty() && data->front().is_object())
        return data->front();
    return std::nullopt;
}

std::optional<Json> WifiResultModel::dataObject() &&
{
    if (data && data->is_array() && !data->empty() && data->front().is_object())
        return std::move(data->front());
    if (data && data->is_object())
        return std::move(*data);
    return std::nullopt;
}

Json WifiResultModel::dataList() &&
{
    if (data && data->is_array()) {
        Json list = std::move(*data);
        // Only objects are rows; drop the rest in place.
        auto &elements = list.get_ref<Json::array_t &>();
        elements.erase(std::remove_if(elements.begin(), elements.end(), [](const Json &e) { return !e.is_object(); }),
                       elements.end());
        return list;
    }
    return std::as_const(*this).dataList();
}

Json WifiResultModel::dataList() const &
{
    Json list = Json::array();
    if (!data)
        return list;
    if (data->is_array()) {
        for (const Json &element : *data) {
            if (element.is_object())
                list.push_back(element);
        }
    } else if (data->is_object()) {
        list.push_back(*data);
    }
    return list;
}

template<> std::optional<bool> WifiResultModel::extra<bool>(const std::string &key) const
{
    const auto it = raw.find(key);
    if (it == raw.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

template<> std::optional<QString> WifiResultModel::extra<QString>(const std::string &key) const
{
    const auto it = raw.find(key);
    if (it == raw.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get_ref<const std::string &>());
}

} // namespace quelmar
