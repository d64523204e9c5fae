#pragma once
// FFmpeg's functions that the video readers use, from their libraries loaded the first
// time a video is opened. Only the platform's FFmpeg readers include this.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/lazy_library.h"

namespace qv {

#define QV_AVUTIL_FUNCTIONS(X)                                                                                   \
  X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_free) X(av_malloc) X(av_log_set_level)              \
  X(av_channel_layout_default) X(av_channel_layout_copy) X(av_channel_layout_uninit)
#define QV_SWSCALE_FUNCTIONS(X) X(sws_getCachedContext) X(sws_scale) X(sws_freeContext)
#define QV_SWRESAMPLE_FUNCTIONS(X) \
  X(swr_alloc_set_opts2) X(swr_init) X(swr_get_out_samples) X(swr_convert) X(swr_free)
#define QV_AVCODEC_FUNCTIONS(X)                                                                                   \
  X(avcodec_alloc_context3) X(avcodec_parameters_to_context) X(avcodec_open2) X(avcodec_receive_frame)           \
  X(avcodec_send_packet) X(avcodec_flush_buffers) X(avcodec_free_context) X(av_packet_alloc) X(av_packet_free) \
  X(av_packet_unref)
#define QV_AVFORMAT_FUNCTIONS(X)                                                                          \
  X(avformat_open_input) X(avformat_find_stream_info) X(av_find_best_stream) X(av_read_frame) X(av_seek_frame) \
  X(avformat_close_input)

struct FfmpegFunctions {
  QV_AVUTIL_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_SWSCALE_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_SWRESAMPLE_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_AVCODEC_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_AVFORMAT_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Null when a library or one of its functions is missing.
const FfmpegFunctions* LoadFfmpeg();
// Only for objects made after LoadFfmpeg succeeded.
inline const FfmpegFunctions& Ffmpeg() { return *LoadFfmpeg(); }

}  // namespace qv
