// An in-memory dataset: a fixed list of named fields (texts of a fixed width,
// cut on store, or byte fields such as a bitmap) and the records posted to it,
// in order. A byte field may instead name the file that holds its bytes, read
// only when used, so that pictures are not held in memory per record. Owned
// by the data module for the whole process; filled by the job readers and
// read by the report fill, all on the main thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

#include "engine/text_column.h"

namespace engine {

enum class FieldType {
    Text,   // a text cut to `width` characters when stored
    Bytes,  // raw bytes (pictures); no width
};

// A byte field's value kept in its file: read when used (a picture is decoded
// when drawn), never held by the dataset.
struct FileValue {
    QString path;
    QByteArray format;  // picture format to read it as ("jpeg"); empty: found from the content
};

struct FieldDef {
    QString name;                      // as the templates name it (matched ignoring case)
    FieldType type = FieldType::Text;  // text unless said otherwise
    int width = 0;                     // characters kept of a text; 0 = no limit
};

class Dataset {
  public:
    Dataset(QString name, std::vector<FieldDef> fields);

    const QString& name() const { return name_; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    // Index of the field named so (case ignored), or -1.
    int fieldIndex(QStringView field) const;

    // Room for that many records, when the count is known beforehand.
    void reserve(int records);
    // Drops every record, and the record being edited.
    void clear();
    // Starts a new record with every field empty; a record still being
    // edited is posted first.
    void append();
    // Sets a text field of the record being edited, cut to its width.
    // Throws ErroRelatorio for an unknown field, a byte field or no record.
    void setField(const QString& field, const QString& value);
    // Sets a byte field of the record being edited.
    void setBytes(const QString& field, const QByteArray& bytes);
    // Sets a byte field of the record being edited to the contents of the
    // file at path, read only when used (see FileValue).
    void setFile(const QString& field, const QString& path, const QByteArray& format = {});
    // Loads a byte field from a file. Throws ErroEntradaSaida when the file
    // cannot be read (the field is then left as it was).
    void loadField(const QString& field, const QString& path);
    // Empties a field (text or bytes) of the record being edited.
    void clearField(const QString& field);
    // Stores the record being edited after the last record.
    void post();
    bool editing() const { return editing_; }

    // Posted records.
    int recordCount() const { return recordCount_; }
    // Text of a text field of a posted record (fieldIndex order); empty for
    // anything else.
    QString text(int record, int field) const;
    bool textIsEmpty(int record, int field) const;
    // Bytes of a byte field of a posted record; a file value is read now
    // ("" when it cannot be read).
    QByteArray bytes(int record, int field) const;
    // The file a byte field of a posted record names, or nullptr when the
    // value is held in memory (or the field is no byte field).
    const FileValue* file(int record, int field) const;
    // True when a byte field of a posted record holds nothing and names no file.
    bool bytesEmpty(int record, int field) const;
    // A field's value as text: the text, or empty for a byte field.
    QString displayText(int record, int field) const;

  private:
    // The index of field, which must be of type expected, in a record being edited.
    int editableField(const QString& field, FieldType expected) const;
    void requireEditing(const QString& field) const;
    bool isText(int record, int field) const;

    QString name_;
    std::vector<FieldDef> fields_;
    std::vector<int> slot_;          // per field: its column among texts_ or bytes_
    std::vector<TextColumn> texts_;  // column-major posted values
    struct ByteValue {
        QByteArray bytes;
        FileValue file;  // used when file.path is not empty
    };
    const ByteValue* byteValue(int record, int field) const;

    std::vector<std::vector<ByteValue>> bytes_;
    std::vector<QString> pendingTexts_;
    std::vector<ByteValue> pendingBytes_;
    int recordCount_ = 0;
    bool editing_ = false;
};

}  // namespace engine
