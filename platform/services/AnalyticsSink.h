#pragma once

#include <string>

#include "platform/services/AnalyticsBatch.h"

namespace platform {

// A destination of analytics batches. The client hands it one batch at a time and
// polls it once a frame until it answers; a sink never blocks the frame, except in
// Finish at quit, and then only for the time it is given.
class AnalyticsSink {
public:
    enum class Outcome {
        Busy,    // still delivering
        Taken,   // the destination has the batch: its events may go from the queue
        Retry,   // not delivered this time (unreachable, overloaded): send it again later
        Refused, // the destination will never take this batch: it is dropped
    };
    struct Result {
        Outcome outcome = Outcome::Busy;
        std::string why; // for Retry and Refused: what the destination said
    };

    virtual ~AnalyticsSink() = default;
    // Stable across runs and unique per destination: the queue keeps this sink's place under it.
    virtual std::string Name() const = 0;
    virtual void Send(const AnalyticsBatch& batch) = 0;
    virtual Result Poll() = 0;
    // At quit: gives a batch in flight up to `seconds` to finish.
    virtual void Finish(double /*seconds*/) {}
};

} // namespace platform
