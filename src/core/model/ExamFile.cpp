#include "core/model/ExamFile.h"

#include <new>

#include "core/format/Archive.h"
#include "core/format/Scramble.h"
#include "core/model/PictureRecord.h"

namespace kvalitor {

namespace {

// An empty text leaves the default, as the document's set operations do.
void TakeUnlessEmpty(std::string& field, std::string value) {
    if (!value.empty())
        field = std::move(value);
}

void WriteAnswer(ArchiveWriter& ar, const Answer& a) {
    ar.WriteText(Scramble(a.text));
    ar.WriteInt(a.isTrue);
    ar.WriteInt(a.marked);
}

// A scrambled text read into its place.
std::string ReadScrambled(ArchiveReader& ar) {
    std::string text = ar.ReadText();
    ScrambleInPlace(text);
    return text;
}

void ReadAnswer(ArchiveReader& ar, Answer& a) {
    a.text = ReadScrambled(ar);
    a.isTrue = ar.ReadInt();
    a.marked = ar.ReadInt();
}

void WriteQuestion(ArchiveWriter& ar, const Question& q, std::int32_t number) {
    ar.WriteInt(number);
    ar.WriteInt(q.level);
    ar.WriteText(Scramble(q.access));
    ar.WriteText(Scramble(q.text));
    ar.WriteInt(q.singleAnswer);
    ar.WriteInt(q.remembered);
    ar.WriteInt(q.answered);
    ar.WriteInt(static_cast<std::int32_t>(q.answers.size()));
    for (const Answer& a : q.answers)
        WriteAnswer(ar, a);
    picturerecord::Write(ar, q.picture);
}

// False when the question's picture was dropped.
bool ReadQuestion(ArchiveReader& ar, Question& q) {
    q.number = ar.ReadInt();
    q.level = ar.ReadInt();
    q.access = ReadScrambled(ar);
    q.SetText(ReadScrambled(ar));
    q.singleAnswer = ar.ReadInt();
    q.remembered = ar.ReadInt();
    q.answered = ar.ReadInt();
    const std::size_t count = ar.CheckCount(ar.ReadInt(), Answer::MinRecordBytes);
    q.answers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        q.answers.emplace_back();
        ReadAnswer(ar, q.answers.back());
    }
    return picturerecord::Read(ar, q.picture);
}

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

ExamFileData ReadData(ArchiveReader& ar) {
    ExamFileData d;
    d.examId = ar.ReadText();
    d.examName = ar.ReadText();
    d.maxQuestions = ar.ReadInt();
    d.firstName = ar.ReadText();
    d.lastName = ar.ReadText();
    d.group = ar.ReadText();
    d.phone = ar.ReadText();
    const std::size_t count = ar.CheckCount(ar.ReadInt(), Question::MinRecordBytes);
    d.autoSaveMinutes = ar.ReadInt();
    d.successPercent = ar.ReadInt();
    if (d.IsNewLayout()) {
        d.highPercent = ar.ReadInt();
        d.middlePercent = ar.ReadInt();
        d.lowPercent = ar.ReadInt();
        for (std::string* s :
             {&d.highSignature, &d.middleSignature, &d.lowSignature, &d.failureSignature})
            TakeUnlessEmpty(*s, ReadScrambled(ar));
        d.levelsEvaluation = ar.ReadInt();
        for (std::string* s : {&d.organization, &d.email, &d.ownerPhone, &d.address, &d.examiner})
            TakeUnlessEmpty(*s, ReadScrambled(ar));
        d.printReportAfterTesting = ar.ReadInt();
        d.onlyForward = ar.ReadInt();
        d.testingWithoutPassword = ar.ReadInt();
        for (int i = 0; i < 5; ++i)
            ar.ReadInt();
    }
    d.timeOutMinutes = ar.ReadInt();
    d.styleName = ar.ReadText();
    d.currentQuestion = ar.ReadInt();
    d.examPassword = ar.ReadText();
    d.answeredCount = ar.ReadInt();
    d.elapsedMinutes = ar.ReadInt();
    d.questions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        d.questions.push_back(std::make_unique<Question>());
        if (!ReadQuestion(ar, *d.questions.back()))
            d.droppedPictures.push_back(i);
    }
    return d;
}

ExamFile::ReadResult ReadAll(ArchiveReader& ar) {
    try {
        return ReadData(ar);
    } catch (const ArchiveError& e) {
        return ErrorOf(e.Fault());
    } catch (const std::bad_alloc&) {
        return ExamFileError::OutOfMemory;
    }
}

} // namespace

ExamFile::ReadResult ExamFile::Read(std::string_view bytes, const TextCodec* codec) {
    ArchiveReader ar(bytes, codec);
    return ReadAll(ar);
}

ExamFile::ReadResult ExamFile::Read(ByteSource& source, std::size_t size, const TextCodec* codec) {
    ArchiveReader ar(source, size, codec);
    return ReadAll(ar);
}

namespace {

void WriteData(ArchiveWriter& ar, const ExamFileData& d) {
    ar.WriteText(d.examId);
    ar.WriteText(d.examName);
    ar.WriteInt(d.maxQuestions);
    ar.WriteText(d.firstName);
    ar.WriteText(d.lastName);
    ar.WriteText(d.group);
    ar.WriteText(d.phone);
    ar.WriteInt(static_cast<std::int32_t>(d.questions.size()));
    ar.WriteInt(d.autoSaveMinutes);
    ar.WriteInt(d.successPercent);
    if (d.IsNewLayout()) {
        ar.WriteInt(d.highPercent);
        ar.WriteInt(d.middlePercent);
        ar.WriteInt(d.lowPercent);
        for (const std::string* s :
             {&d.highSignature, &d.middleSignature, &d.lowSignature, &d.failureSignature})
            ar.WriteText(Scramble(*s));
        ar.WriteInt(d.levelsEvaluation);
        for (const std::string* s :
             {&d.organization, &d.email, &d.ownerPhone, &d.address, &d.examiner})
            ar.WriteText(Scramble(*s));
        ar.WriteInt(d.printReportAfterTesting);
        ar.WriteInt(d.onlyForward);
        ar.WriteInt(d.testingWithoutPassword);
        for (int i = 0; i < 5; ++i)
            ar.WriteInt(0);
    }
    ar.WriteInt(d.timeOutMinutes);
    ar.WriteText(d.styleName);
    ar.WriteInt(d.currentQuestion);
    ar.WriteText(d.examPassword);
    ar.WriteInt(d.answeredCount);
    ar.WriteInt(d.elapsedMinutes);
    std::int32_t index = 0;
    for (const auto& q : d.questions)
        WriteQuestion(ar, *q, index++);
}

} // namespace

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
    WriteData(ar, d);
    return ar.Take();
}

bool ExamFile::Write(const ExamFileData& d, const ChunkSink& sink) {
    ArchiveWriter ar(sink);
    WriteData(ar, d);
    return ar.Finish();
}

} // namespace kvalitor
