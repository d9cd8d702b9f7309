/*
 * Keeps records by column: texts and byte values live in separate arrays, and slot_ turns a
 * field's index into its position in the array of its type. A record is built in the pending
 * values: append() opens it, the setters fill it, and post() moves it into the columns and counts
 * it. Writers throw on an unknown field, a wrong type or no open record, while readers answer such
 * requests with an empty value or null.
 */
#include "engine/dataset.h"

#include <QFile>

#include "engine/erro_relatorio.h"

namespace engine {

Dataset::Dataset(QString name, std::vector<FieldDef> fields)
    : name_(std::move(name)), fields_(std::move(fields)) {
    int texts = 0;
    int bytes = 0;
    for (const FieldDef& field : fields_) {
        // Numbered separately per type: fields Text, Bytes, Text get slots 0, 0, 1, so a slot
        // means nothing without the field's type.
        slot_.push_back(field.type == FieldType::Text ? texts++ : bytes++);
    }
    texts_.resize(texts);
    bytes_.resize(bytes);
    pendingTexts_.resize(texts);
    pendingBytes_.resize(bytes);
}

int Dataset::fieldIndex(QStringView field) const {
    // A job names its fields as they were defined: compared exactly first.
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (field == fields_[i].name) {
            return static_cast<int>(i);
        }
    }
    // Ignoring case, the first field defined wins: with "Nome" and "NOME", "nome" gives 0 while
    // "NOME" was already matched above as 1.
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (field.compare(fields_[i].name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Dataset::reserve(int records) {
    for (auto& column : texts_) {
        column.reserve(static_cast<size_t>(std::max(records, 0)));
    }
    for (auto& column : bytes_) {
        column.reserve(static_cast<size_t>(std::max(records, 0)));
    }
}

// Also abandons a record still being edited; the field definitions and slots stay.
void Dataset::clear() {
    for (auto& column : texts_) {
        column.clear();
    }
    for (auto& column : bytes_) {
        column.clear();
    }
    recordCount_ = 0;
    editing_ = false;
}

// Posts a record still open, so consecutive calls lose nothing; the last record needs its own
// post() to be counted.
void Dataset::append() {
    if (editing_) {
        post();
    }
    // Needed after clear(), which leaves an abandoned record's values here.
    std::fill(pendingTexts_.begin(), pendingTexts_.end(), QString());
    std::fill(pendingBytes_.begin(), pendingBytes_.end(), ByteValue());
    editing_ = true;
}

void Dataset::requireEditing(const QString& field) const {
    if (!editing_) {
        throw ErroRelatorio(QStringLiteral("%1: o campo %2 não pode ser alterado fora de "
                                           "um registro em edição")
                                .arg(name_, quoted(field)));
    }
}

// Returns the field's index, not its slot; callers still go through slot_.
int Dataset::editableField(const QString& field, FieldType expected) const {
    const int index = fieldIndex(field);
    if (index < 0) {
        throw ErroRelatorio(
            QStringLiteral("%1: campo não encontrado: %2").arg(name_, quoted(field)));
    }
    if (fields_[index].type != expected) {
        throw ErroRelatorio(QStringLiteral("%1: o campo %2 não é do tipo %3")
                                .arg(name_, quoted(field),
                                     expected == FieldType::Text ? QStringLiteral("texto")
                                                                 : QStringLiteral("binário")));
    }
    requireEditing(field);
    return index;
}

void Dataset::setField(const QString& field, const QString& value) {
    const int index = editableField(field, FieldType::Text);
    const int width = fields_[index].width;
    // A width of 0 or less means no limit; with width 3, "ABCD" is stored as "ABC".
    pendingTexts_[slot_[index]] = width > 0 && value.size() > width ? value.left(width) : value;
}

void Dataset::setBytes(const QString& field, const QByteArray& bytes) {
    // Replaces the whole value, dropping a path set earlier, which bytes() would otherwise prefer.
    pendingBytes_[slot_[editableField(field, FieldType::Bytes)]] = {bytes, {}};
}

// Keeps only the path and format; the file is read at each bytes() call, so it must still exist
// then.
void Dataset::setFile(const QString& field, const QString& path, const QByteArray& format) {
    pendingBytes_[slot_[editableField(field, FieldType::Bytes)]] = {{}, {path, format}};
}

void Dataset::loadField(const QString& field, const QString& path) {
    // Checked before the file is opened; a failed open leaves the pending value unchanged.
    const int slot = slot_[editableField(field, FieldType::Bytes)];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    }
    pendingBytes_[slot] = {file.readAll(), {}};
}

// Accepts either type, so it cannot use editableField(), which demands one.
void Dataset::clearField(const QString& field) {
    const int index = fieldIndex(field);
    if (index < 0) {
        throw ErroRelatorio(
            QStringLiteral("%1: campo não encontrado: %2").arg(name_, quoted(field)));
    }
    requireEditing(field);
    if (fields_[index].type == FieldType::Text) {
        pendingTexts_[slot_[index]].clear();
    } else {
        pendingBytes_[slot_[index]] = ByteValue();
    }
}

void Dataset::post() {
    if (!editing_) {
        return;
    }
    // Every column receives a value, even for fields never set, so one record number is valid in
    // all of them.
    for (size_t i = 0; i < texts_.size(); ++i) {
        texts_[i].append(pendingTexts_[i]);
        pendingTexts_[i] = QString();
    }
    for (size_t i = 0; i < bytes_.size(); ++i) {
        bytes_[i].push_back(std::move(pendingBytes_[i]));
        pendingBytes_[i] = ByteValue();
    }
    ++recordCount_;
    editing_ = false;
}

bool Dataset::isText(int record, int field) const {
    return record >= 0 && record < recordCount_ && field >= 0 &&
           field < static_cast<int>(fields_.size()) && fields_[field].type == FieldType::Text;
}

QString Dataset::text(int record, int field) const {
    return isText(record, field) ? texts_[slot_[field]].at(static_cast<size_t>(record)) : QString();
}

bool Dataset::textIsEmpty(int record, int field) const {
    return !isText(record, field) || texts_[slot_[field]].isEmptyAt(static_cast<size_t>(record));
}

// The result points into the column, so do not keep it across post() or clear().
const Dataset::ByteValue* Dataset::byteValue(int record, int field) const {
    if (record < 0 || record >= recordCount_ || field < 0 ||
        field >= static_cast<int>(fields_.size()) || fields_[field].type != FieldType::Bytes) {
        return nullptr;
    }
    return &bytes_[slot_[field]][record];
}

QByteArray Dataset::bytes(int record, int field) const {
    const ByteValue* value = byteValue(record, field);
    if (value == nullptr) {
        return QByteArray();
    }
    if (value->file.path.isEmpty()) {
        return value->bytes;
    }
    QFile file(value->file.path);
    // An unreadable file gives an empty array here, where loadField() throws.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const FileValue* Dataset::file(int record, int field) const {
    const ByteValue* value = byteValue(record, field);
    return value != nullptr && !value->file.path.isEmpty() ? &value->file : nullptr;
}

// Does not open the file: a value with a path counts as filled even if bytes() would return
// nothing.
bool Dataset::bytesEmpty(int record, int field) const {
    const ByteValue* value = byteValue(record, field);
    return value == nullptr || (value->bytes.isEmpty() && value->file.path.isEmpty());
}

QString Dataset::displayText(int record, int field) const {
    return text(record, field);
}

}  // namespace engine
