// The exam file (.exm) as bytes: a pure reader and writer. They ask nobody anything, show no
// progress and touch no settings; the upgrade question of older files, the progress display and
// clearing the candidate's traces before a save belong to the operations that call them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/format/Archive.h"
#include "core/model/Question.h"
#include "core/model/QuestionList.h"

namespace kvalitor {

class TextCodec;

// Everything an exam file holds, with the document's defaults for what it does not.
struct ExamFileData {
    static constexpr const char* DefaultExamId = "Empty";
    static constexpr const char* DefaultExamName = "Kvalitor";
    static constexpr const char* DefaultOrganization = "Dravelin Kvalitor";
    static constexpr const char* DefaultEmail = "E-mail";
    static constexpr const char* DefaultOwnerPhone = "Phone";
    static constexpr const char* DefaultAddress = "Address";
    static constexpr const char* DefaultExaminer = "Examiner";
    static constexpr const char* DefaultHighSignature = "5 (Hight)";
    static constexpr const char* DefaultMiddleSignature = "4 (Middle)";
    static constexpr const char* DefaultLowSignature = "3 (Low)";
    static constexpr const char* DefaultFailureSignature = "2 (Failure)";
    // successPercent of the newer layout; any other value is the older layout's pass mark.
    static constexpr int NewLayoutMark = 101;

    bool IsNewLayout() const { return successPercent == NewLayoutMark; }

    std::string examId = DefaultExamId;
    std::string examName = DefaultExamName;
    int maxQuestions = 0;
    std::string firstName;
    std::string lastName;
    std::string group;
    std::string phone;
    int autoSaveMinutes = 15;
    int successPercent = NewLayoutMark;
    // The newer layout's block; an empty text in the file leaves the default.
    int highPercent = 70;
    int middlePercent = 60;
    int lowPercent = 50;
    std::string highSignature = DefaultHighSignature;
    std::string middleSignature = DefaultMiddleSignature;
    std::string lowSignature = DefaultLowSignature;
    std::string failureSignature = DefaultFailureSignature;
    int levelsEvaluation = 1;
    std::string organization = DefaultOrganization;
    std::string email = DefaultEmail;
    std::string ownerPhone = DefaultOwnerPhone;
    std::string address = DefaultAddress;
    std::string examiner = DefaultExaminer;
    int printReportAfterTesting = 1;
    int onlyForward = 0;
    int testingWithoutPassword = 0;
    // After the block.
    int timeOutMinutes = 60;
    std::string styleName;
    int currentQuestion = -1;
    std::string examPassword; // as held: scrambled
    int answeredCount = 0;
    int elapsedMinutes = 1;
    QuestionList questions;

    // Read only: the questions (by index) whose picture was dropped as unusable ("Picture is
    // too large."), in file order.
    std::vector<std::size_t> droppedPictures;
};

// Why a file could not be read. Every kind is the program's "Unexpected file format." except
// OutOfMemory and ReadFailed.
enum class ExamFileError {
    ShortData,   // a text, count or size the remaining bytes cannot satisfy
    BadCount,    // a list count whose records cannot fit into the remaining bytes
    BadPicture,  // a picture record that cannot be skipped (no "BM", or an impossible size)
    OutOfMemory, // the bytes asked for more memory than there is
    ReadFailed,  // the file could not be read on (a read from a source only)
};

// What the user is told when a file could not be read: "Failed to open document." when it could
// not be read on or asked for more memory than there is, "Unexpected file format." otherwise.
MessageId MessageOf(ExamFileError error);

class ExamFile {
public:
    using ReadResult = std::variant<ExamFileData, ExamFileError>;

    // 16-bit texts are converted with `codec` (the default code page when none is given).
    static ReadResult Read(std::string_view bytes, const TextCodec* codec = nullptr);
    // The same for a source of `size` bytes read in pieces: only the document's own copy of the
    // texts and pictures is held.
    static ReadResult Read(ByteSource& source, std::size_t size, const TextCodec* codec = nullptr);
    // The layout the data is in; every question's number is written as its index. Throws
    // std::bad_alloc only.
    static std::string Write(const ExamFileData& data);
    // The same passed to `sink` in pieces; false when the sink refused one.
    static bool Write(const ExamFileData& data, const ChunkSink& sink);
};

} // namespace kvalitor
