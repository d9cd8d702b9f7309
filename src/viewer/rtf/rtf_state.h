// What an RTF group carries: its destination, the character and paragraph
// properties in force, and the count of fallback characters after \u.
// Every group starts as a copy of the group around it. Plain values.
#pragma once

namespace rtf {

enum class Destination {
    Body,        // text of the document
    Skip,        // read and thrown away (unknown or not shown)
    FontTable,   // \fonttbl
    ColorTable,  // \colortbl
    Picture,     // \pict
};

enum class VerticalPosition { Normal, Superscript, Subscript };

enum class Alignment { Left, Center, Right, Justify };

struct CharacterState {
    int font = -1;        // index into the font table; -1 the default font (\deff)
    int halfPoints = 24;  // \fs: size in half points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;  // \v: not shown
    int foreground = 0;   // \cf: colour table index; 0 automatic
    int background = 0;   // \highlight, \cb: colour table index; 0 none
    VerticalPosition position = VerticalPosition::Normal;
};

// Lengths in twips (1/20 point), as the file gives them.
struct ParagraphState {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;            // \li
    int rightIndent = 0;           // \ri
    int firstIndent = 0;           // \fi, negative for a hanging indent
    int spaceBefore = 0;           // \sb
    int spaceAfter = 0;            // \sa
    bool inTable = false;          // \intbl
    bool pageBreakBefore = false;  // \pagebb
};

struct GroupState {
    Destination destination = Destination::Body;
    CharacterState characters;
    ParagraphState paragraph;
    int unicodeSkip = 1;  // \uc: fallback characters after each \u
};

}  // namespace rtf
