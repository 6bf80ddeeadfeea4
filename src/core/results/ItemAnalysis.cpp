/*
 * Computes statistics of an exam from its attempt records, keeping no state beyond the call.
 * AnalyseAttempts first sums up the percent scores, then ranks the attempts by questions right to
 * form equal upper and lower groups of ExtremeGroupSize, then gathers each question by its key
 * across every record that holds it for its difficulty, point-biserial correlation, upper-lower
 * index and answer counts, and last computes KR-20 over the questions every record holds.
 * Questions are matched by key and answers by text, so one question may appear at different
 * positions and with its answers in a different order.
 */
#include "core/results/ItemAnalysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace kvalitor {

namespace {

// Population mean and variance.
std::pair<double, double> MeanAndVariance(const std::vector<double>& xs) {
    // An empty list gives zero mean and zero variance, which Correlation and KR-20 treat as not
    // varying.
    if (xs.empty())
        return {0, 0};
    const double n = static_cast<double>(xs.size());
    const double mean = std::accumulate(xs.begin(), xs.end(), 0.0) / n;
    double ss = 0;
    for (double x : xs)
        ss += (x - mean) * (x - mean);
    return {mean, ss / n};
}

// Pearson r as covariance over the root of both variances, all population moments so the divisions
// by n cancel; fewer than two pairs or a constant series gives none rather than dividing by zero.
// ys must be as long as xs.
std::optional<double> Correlation(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (xs.size() < 2)
        return std::nullopt;
    const auto [mx, vx] = MeanAndVariance(xs);
    const auto [my, vy] = MeanAndVariance(ys);
    if (vx <= 0 || vy <= 0)
        return std::nullopt;
    double cov = 0;
    for (std::size_t i = 0; i < xs.size(); ++i)
        cov += (xs[i] - mx) * (ys[i] - my);
    cov /= static_cast<double>(xs.size());
    return cov / std::sqrt(vx * vy);
}

// The first question of the record with that key, or null when the record was not asked it.
const RecordedQuestion* Find(const AttemptRecord& r, const std::string& key) {
    for (const RecordedQuestion& q : r.questions)
        if (q.key == key)
            return &q;
    return nullptr;
}

} // namespace

int ExtremeGroupSize(int attempts) {
    if (attempts < 2)
        return 0;
    // 27% rounded: 10 attempts give lround(2.7) = 3; 2 give lround(0.54) = 1; 3 give 1, clamped to
    // at most 3/2 = 1. Being at most half, the two groups never share an attempt.
    const int n = static_cast<int>(std::lround(0.27 * attempts));
    return std::clamp(n, 1, attempts / 2);
}

ExamStats AnalyseAttempts(const std::vector<AttemptRecord>& records) {
    ExamStats s;
    s.attempts = static_cast<int>(records.size());
    if (records.empty())
        return s;

    std::vector<double> scores;
    for (const AttemptRecord& r : records) {
        scores.push_back(r.score);
        // A tenth of the score picks the bucket; 100 gives 10, clamped into the last bucket, which
        // is why it spans [90,100].
        ++s.distribution[static_cast<std::size_t>(std::clamp(r.score / 10, 0, 9))];
    }
    const auto [mean, variance] = MeanAndVariance(scores);
    s.mean = mean;
    s.sd = std::sqrt(variance);

    // The groups: attempts ranked by questions right, ties by attempt id so that every reader
    // of the same folder forms the same groups.
    std::vector<std::size_t> rank(records.size());
    std::iota(rank.begin(), rank.end(), std::size_t{0});
    // Ties fall back to the attempt id, so the ranking does not depend on the order the records
    // were read.
    std::sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
        const int ra = records[a].RightCount(), rb = records[b].RightCount();
        return ra != rb ? ra > rb : records[a].attemptId < records[b].attemptId;
    });
    s.upperGroupSize = ExtremeGroupSize(s.attempts);
    std::vector<int> group(records.size(), 0); // +1 upper, -1 lower
    // The upper group comes from the front of the ranking, the lower from its back.
    for (int i = 0; i < s.upperGroupSize; ++i) {
        group[rank[static_cast<std::size_t>(i)]] = 1;
        group[rank[rank.size() - 1 - static_cast<std::size_t>(i)]] = -1;
    }

    // The questions in the order first asked.
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const AttemptRecord& r : records) {
        std::vector<const RecordedQuestion*> shown;
        for (const RecordedQuestion& q : r.questions)
            shown.push_back(&q);
        // Each record's questions are put in the order shown; a key is kept the first time any
        // record shows it, records taken in the order given.
        std::stable_sort(shown.begin(), shown.end(),
                         [](auto* a, auto* b) { return a->order < b->order; });
        for (const RecordedQuestion* q : shown)
            if (seen.insert(q->key).second)
                keys.push_back(q->key);
    }

    for (const std::string& key : keys) {
        QuestionStats q;
        q.key = key;
        std::vector<double> item, rest;
        int upperAsked = 0, upperRight = 0, lowerAsked = 0, lowerRight = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const RecordedQuestion* rq = Find(records[i], key);
            if (rq == nullptr)
                continue;
            if (q.text.empty())
                q.text = rq->text;
            ++q.asked;
            q.right += rq->right ? 1 : 0;
            item.push_back(rq->right ? 1 : 0);
            // The rest-score leaves this question out, so the item is not correlated with a total
            // that contains itself.
            rest.push_back(records[i].RightCount() - (rq->right ? 1 : 0));
            if (group[i] == 1) {
                ++upperAsked;
                upperRight += rq->right ? 1 : 0;
            } else if (group[i] == -1) {
                ++lowerAsked;
                lowerRight += rq->right ? 1 : 0;
            }
            // Answers are matched by text; one seen for the first time is appended with isTrue as
            // this record has it.
            for (const RecordedAnswer& a : rq->answers) {
                auto it = std::find_if(q.answers.begin(), q.answers.end(),
                                       [&](const AnswerStats& x) { return x.text == a.text; });
                if (it == q.answers.end())
                    it = q.answers.insert(q.answers.end(), AnswerStats{a.text, a.isTrue, 0, 0});
                it->chosen += a.chosen ? 1 : 0;
                it->chosenByUpper += (a.chosen && group[i] == 1) ? 1 : 0;
            }
        }
        // asked is at least one, since the key came from some record, so this never divides by
        // zero.
        q.difficulty = static_cast<double>(q.right) / q.asked;
        q.pointBiserial = Correlation(item, rest);
        // Left empty unless both groups hold the question, as a share of nobody has no meaning.
        if (upperAsked > 0 && lowerAsked > 0)
            q.upperLowerIndex = static_cast<double>(upperRight) / upperAsked -
                                static_cast<double>(lowerRight) / lowerAsked;
        q.nobodyRight = q.right == 0;
        q.everybodyRight = q.right == q.asked;
        // The most upper-group choices of any true answer against those of any false one: a true
        // answer chosen by 2 of the upper group and a false one by 3 sets distractorBeatsKey.
        int bestTrue = 0, bestFalse = 0;
        for (const AnswerStats& a : q.answers)
            (a.isTrue ? bestTrue : bestFalse) =
                std::max(a.isTrue ? bestTrue : bestFalse, a.chosenByUpper);
        q.distractorBeatsKey = upperAsked > 0 && bestFalse > bestTrue;
        s.questions.push_back(std::move(q));
    }

    // KR-20 over the questions every attempt was asked.
    std::vector<const QuestionStats*> common;
    for (const QuestionStats& q : s.questions)
        if (q.asked == s.attempts)
            common.push_back(&q);
    s.kr20Questions = static_cast<int>(common.size());
    if (common.size() >= 2 && records.size() >= 2) {
        std::vector<double> totals;
        for (const AttemptRecord& r : records) {
            int t = 0;
            for (const QuestionStats* q : common)
                t += Find(r, q->key)->right ? 1 : 0;
            totals.push_back(t);
        }
        const double var = MeanAndVariance(totals).second;
        if (var > 0) {
            double pq = 0;
            for (const QuestionStats* q : common)
                pq += q->difficulty * (1 - q->difficulty);
            const double k = static_cast<double>(common.size());
            // KR-20 = k/(k-1) times (1 minus the sum of p(1-p) over the total variance). Two
            // attempts, one right on both common questions and one on neither: totals 2 and 0,
            // variance 1, each p = 0.5 so the sum is 0.5, giving 2 × (1 − 0.5) = 1.
            s.kr20 = k / (k - 1) * (1 - pq / var);
        }
    }
    return s;
}

} // namespace kvalitor
