#include "core/model/ExamFile.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/format/Archive.h"
#include "core/format/Scramble.h"
#include "core/model/PictureRecord.h"

namespace kvalitor {

namespace {

// The exam file's fields, in the order the file holds them. The reader and the writer walk the
// same lists, so a field added, moved or dropped here changes both. `io` is a FieldReader or a
// FieldWriter (below); `d`, `q` and `a` are const for the writer.

template <class Io, class A> void AnswerFields(Io& io, A& a) {
    io.Scrambled(a.text);
    io.Int(a.isTrue);
    io.Int(a.marked);
}

// `index` is the question's place in the list: its number in a written file, and where a
// dropped picture is noted when reading.
template <class Io, class Q> void QuestionFields(Io& io, Q& q, std::size_t index) {
    io.Number(q.number, index);
    io.Int(q.level);
    io.Scrambled(q.access);
    io.ScrambledOrDefault(q.text, Answer::SharedDefaultText());
    io.Int(q.singleAnswer);
    io.Int(q.remembered);
    io.Int(q.answered);
    const std::size_t answers = io.Count(q.answers, Answer::MinRecordBytes);
    io.Records(q.answers, answers, [&io](auto& a, std::size_t) { AnswerFields(io, a); });
    io.PictureRecord(q.picture, index);
}

template <class Io, class D> void ExamFields(Io& io, D& d) {
    io.Text(d.examId);
    io.Text(d.examName);
    io.Int(d.maxQuestions);
    io.Text(d.firstName);
    io.Text(d.lastName);
    io.Text(d.group);
    io.Text(d.phone);
    // The count stands here; the questions themselves come last.
    const std::size_t questions = io.Count(d.questions, Question::MinRecordBytes);
    io.Int(d.autoSaveMinutes);
    io.Int(d.successPercent);
    if (d.IsNewLayout()) {
        io.Int(d.highPercent);
        io.Int(d.middlePercent);
        io.Int(d.lowPercent);
        io.ScrambledOrDefault(d.highSignature, ExamFileData::DefaultHighSignature);
        io.ScrambledOrDefault(d.middleSignature, ExamFileData::DefaultMiddleSignature);
        io.ScrambledOrDefault(d.lowSignature, ExamFileData::DefaultLowSignature);
        io.ScrambledOrDefault(d.failureSignature, ExamFileData::DefaultFailureSignature);
        io.Int(d.levelsEvaluation);
        io.ScrambledOrDefault(d.organization, ExamFileData::DefaultOrganization);
        io.ScrambledOrDefault(d.email, ExamFileData::DefaultEmail);
        io.ScrambledOrDefault(d.ownerPhone, ExamFileData::DefaultOwnerPhone);
        io.ScrambledOrDefault(d.address, ExamFileData::DefaultAddress);
        io.ScrambledOrDefault(d.examiner, ExamFileData::DefaultExaminer);
        io.Int(d.printReportAfterTesting);
        io.Int(d.onlyForward);
        io.Int(d.testingWithoutPassword);
        io.Reserved(5);
    }
    io.Int(d.timeOutMinutes);
    io.Text(d.styleName);
    io.Int(d.currentQuestion);
    io.Text(d.examPassword);
    io.Int(d.answeredCount);
    io.Int(d.elapsedMinutes);
    io.Records(d.questions, questions, [&io](auto& q, std::size_t i) { QuestionFields(io, q, i); });
}

// Fills fresh data from the bytes. Texts are made once, in their place: no default text is made
// only to be replaced. The questions' and answers' texts are unscrambled straight from the bytes
// read into one block for the whole file, which can be no larger than the file.
class FieldReader {
    static constexpr std::size_t TypicalAnswers = 4;

public:
    explicit FieldReader(ArchiveReader& ar)
        : ar(ar), texts(ar.Remaining()), answers(OpenAnswerRoom()) {}
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    // Answers added after the load are the heap's.
    ~FieldReader() { answers.Room()->Close(); }

    void Int(int& field) { field = ar.ReadInt(); }
    void Number(int& field, std::size_t) { field = ar.ReadInt(); }
    void Text(std::string& field) { field = ar.ReadText(); }
    void Scrambled(CompactText& field) { field = ReadScrambled(); }
    // An empty text leaves the default, as the document's set operations do.
    void ScrambledOrDefault(std::string& field, const char* fallback) {
        std::string text = ar.ReadText();
        ScrambleInPlace(text);
        if (text.empty())
            field = fallback;
        else
            field = std::move(text);
    }
    void ScrambledOrDefault(CompactText& field, const CompactText& fallback) {
        CompactText text = ReadScrambled();
        if (text.empty())
            field = fallback;
        else
            field = std::move(text);
    }
    void Reserved(int count) {
        for (int i = 0; i < count; ++i)
            ar.ReadInt();
    }
    // A list's count as the number of records to read: checked against the bytes that remain.
    template <class List> std::size_t Count(const List&, std::size_t minRecordBytes) {
        return ar.CheckCount(ar.ReadInt(), minRecordBytes);
    }
    template <class Walk> void Records(AnswerList& list, std::size_t count, const Walk& walk) {
        list = AnswerList(answers);
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            walk(list.emplace_back(CompactText(), 0, 0), i);
    }
    template <class Walk> void Records(QuestionList& list, std::size_t count, const Walk& walk) {
        list.reserve(count);
        // Most questions have up to four answers; the bytes left bound how many there can be.
        const std::size_t answerRecords =
            std::min(count * TypicalAnswers, ar.Remaining() / Answer::MinRecordBytes);
        answers.Room()->Expect(answerRecords * sizeof(Answer));
        for (std::size_t i = 0; i < count; ++i)
            walk(list.emplace_back(CompactText(), CompactText()), i);
    }
    void PictureRecord(Picture& picture, std::size_t index) {
        if (!picturerecord::Read(ar, picture, &texts))
            droppedPictures.push_back(index);
    }

    std::vector<std::size_t> droppedPictures;

private:
    CompactText ReadScrambled() {
        const std::string_view raw = ar.ReadTextView(converted);
        return texts.Make(raw.size(), [raw](char* out) { ScrambleInto(raw, out); });
    }

    ArchiveReader& ar;
    TextBlockBuilder texts;
    RoomAllocator<Answer> answers;
    std::string converted; // a 16-bit text in the code page
};

class FieldWriter {
public:
    explicit FieldWriter(ArchiveWriter& ar) : ar(ar) {}

    void Int(int field) { ar.WriteInt(field); }
    // Every question's number is written as its index.
    void Number(int, std::size_t index) { ar.WriteInt(static_cast<std::int32_t>(index)); }
    void Text(const std::string& field) { ar.WriteText(field); }
    void Scrambled(std::string_view field) { ar.WriteScrambledText(field); }
    template <class Fallback> void ScrambledOrDefault(std::string_view field, const Fallback&) {
        ar.WriteScrambledText(field);
    }
    void Reserved(int count) {
        for (int i = 0; i < count; ++i)
            ar.WriteInt(0);
    }
    template <class List> std::size_t Count(const List& list, std::size_t) {
        ar.WriteInt(static_cast<std::int32_t>(list.size()));
        return list.size();
    }
    template <class Walk> void Records(const AnswerList& list, std::size_t, const Walk& walk) {
        for (std::size_t i = 0; i < list.size(); ++i)
            walk(list[i], i);
    }
    template <class Walk> void Records(const QuestionList& list, std::size_t, const Walk& walk) {
        for (std::size_t i = 0; i < list.size(); ++i)
            walk(std::as_const(*list[i]), i);
    }
    void PictureRecord(const Picture& picture, std::size_t) { picturerecord::Write(ar, picture); }

private:
    ArchiveWriter& ar;
};

ExamFileError ErrorOf(ArchiveFault fault) {
    switch (fault) {
    case ArchiveFault::BadCount:
        return ExamFileError::BadCount;
    case ArchiveFault::BadPicture:
        return ExamFileError::BadPicture;
    case ArchiveFault::ReadFailed:
        return ExamFileError::ReadFailed;
    case ArchiveFault::ShortData:
        break;
    }
    return ExamFileError::ShortData;
}

ExamFile::ReadResult ReadAll(ArchiveReader& ar) {
    try {
        ExamFileData d;
        FieldReader reader(ar);
        ExamFields(reader, d);
        d.droppedPictures = std::move(reader.droppedPictures);
        return d;
    } catch (const ArchiveError& e) {
        return ErrorOf(e.Fault());
    } catch (const std::bad_alloc&) {
        return ExamFileError::OutOfMemory;
    }
}

} // namespace

MessageId MessageOf(ExamFileError error) {
    switch (error) {
    case ExamFileError::OutOfMemory:
    case ExamFileError::ReadFailed:
        return MessageId::FailedToOpen;
    case ExamFileError::ShortData:
    case ExamFileError::BadCount:
    case ExamFileError::BadPicture:
        break;
    }
    return MessageId::UnexpectedFormat;
}

ExamFile::ReadResult ExamFile::Read(std::string_view bytes, const TextCodec* codec) {
    ArchiveReader ar(bytes, codec);
    return ReadAll(ar);
}

ExamFile::ReadResult ExamFile::Read(ByteSource& source, std::size_t size, const TextCodec* codec) {
    ArchiveReader ar(source, size, codec);
    return ReadAll(ar);
}

std::string ExamFile::Write(const ExamFileData& d) {
    ArchiveWriter ar;
    // One allocation for the whole file in all but odd cases.
    std::size_t estimate = 4096;
    for (const auto& q : d.questions) {
        estimate += 64 + q->text.size() + q->access.size() + q->picture.Dib().size();
        for (const Answer& a : q->answers)
            estimate += 16 + a.text.size();
    }
    ar.Reserve(estimate);
    FieldWriter writer(ar);
    ExamFields(writer, d);
    return ar.Take();
}

bool ExamFile::Write(const ExamFileData& d, const ChunkSink& sink) {
    ArchiveWriter ar(sink);
    FieldWriter writer(ar);
    ExamFields(writer, d);
    return ar.Finish();
}

} // namespace kvalitor
