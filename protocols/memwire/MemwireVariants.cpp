/*
 * Holds the constant settings by which one protocol class behaves as three cable libraries. The
 * library objects keep references to these records and read them during their own construction at
 * load time, so the records are constinit and are ready before any dynamic initialisation starts.
 */
#include "protocols/memwire/MemwireVariants.h"

#include "protocols/common/PMADefs.h"

// Time-outs run in the order read interval, read multiplier, read constant, write multiplier,
// write constant.
constinit const TMemwireVariant kMemwireVariant = {
    .InterfaceVersion = 3,
    .Build = TComBuild::Classic,
    .Timeouts = {50, 5, 1000, 2, 100},
    .ScaleTimeouts = false,
    .BaudFromFlags = false,
    .ProgramSubfolder = false,
    .SessionFlags = false,
    .OutOfRangeReply = false,
    .Charset = TReplyCharset::HexUpper,
    .Echo = TEchoRule::DataMinus01,
    .Retry = TRetryRule::AnyFailure,
    .LastResultCode = maWrongCode,
};

// At 9600 baud the time-outs are multiplied by 12, so the read constant of 500 becomes 6000 ms.
constinit const TMemwireVariant kMemwire4Variant = {
    .InterfaceVersion = 4,
    .Build = TComBuild::Newer,
    .Timeouts = {500, 5, 500, 2, 100},
    .ScaleTimeouts = true,
    .BaudFromFlags = true,
    .ProgramSubfolder = true,
    .SessionFlags = true,
    .OutOfRangeReply = true,
    .Charset = TReplyCharset::HexUpperDot,
    .Echo = TEchoRule::PerCommand,
    .Retry = TRetryRule::ReadFailureOnly,
    .LastResultCode = maOutOfRange,
};

constinit const TMemwireVariant kMemwire5Variant = {
    .InterfaceVersion = 5,
    .Build = TComBuild::Newer,
    .Timeouts = {250, 5, 500, 2, 100},
    .ScaleTimeouts = true,
    .BaudFromFlags = true,
    .ProgramSubfolder = true,
    .SessionFlags = true,
    .OutOfRangeReply = true,
    .Charset = TReplyCharset::Any,
    .Echo = TEchoRule::CompareLength,
    .Retry = TRetryRule::ReadFailureOnly,
    .LastResultCode = maOutOfRange,
};
